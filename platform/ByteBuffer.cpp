#include "platform/ByteBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

// Blocks from this size on are mapped in whole pages.
constexpr std::size_t kMapFrom = 1024 * 1024;

std::size_t PageSize() {
    static const std::size_t nPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return nPage;
}

std::size_t WholePages(std::size_t nSize) {
    const std::size_t nPage = PageSize();
    return (nSize + nPage - 1) / nPage * nPage;
}

char* MapPages(std::size_t nSize) {
    void* p = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<char*>(p);
}

} // namespace

CByteBuffer::CByteBuffer(std::size_t nSize) {
    if (nSize >= kMapFrom) {
        m_nSize = WholePages(nSize);
        m_pData = MapPages(m_nSize);
        m_bMapped = true;
    } else {
        m_pData = new char[nSize];
        m_nSize = nSize;
    }
}

CByteBuffer::~CByteBuffer() {
    Release();
}

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : m_pData(std::exchange(other.m_pData, nullptr)), m_nSize(std::exchange(other.m_nSize, 0)),
      m_bMapped(std::exchange(other.m_bMapped, false)) {}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        m_pData = std::exchange(other.m_pData, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_bMapped = std::exchange(other.m_bMapped, false);
    }
    return *this;
}

void CByteBuffer::Release() noexcept {
    if (m_bMapped)
        munmap(m_pData, m_nSize);
    else
        delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
    m_bMapped = false;
}

void CByteBuffer::GrowFront(std::size_t nMore) {
    CByteBuffer grown(m_nSize + nMore);
    char* pTail = grown.m_pData + grown.m_nSize - m_nSize;
    // A mapped block's pages move to the end of the new mapping as they are;
    // anything else is copied there.
    if (!(m_bMapped && grown.m_bMapped &&
          mremap(m_pData, m_nSize, m_nSize, MREMAP_MAYMOVE | MREMAP_FIXED, pTail) != MAP_FAILED)) {
        if (m_nSize)
            std::memcpy(pTail, m_pData, m_nSize);
        *this = std::move(grown);
        return;
    }
    // The old pages are gone from their old place: only the new mapping is left.
    m_pData = std::exchange(grown.m_pData, nullptr);
    m_nSize = std::exchange(grown.m_nSize, 0);
    grown.m_bMapped = false;
}
