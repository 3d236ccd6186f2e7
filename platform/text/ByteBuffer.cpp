#include "platform/text/ByteBuffer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

// Blocks from this size on are mapped from the system.
constexpr std::size_t kMapFrom = 1024 * 1024;
// Mapped blocks come in whole units of this size and ask for huge pages: a
// flood writes megabytes into fresh memory with every read, and one fault per
// 2 MiB costs far less than one per 4 KiB. Whole units also keep a grown
// block's moved pages on huge page boundaries.
constexpr std::size_t kMapUnit = 2 * 1024 * 1024;

std::size_t WholeUnits(std::size_t nSize) {
    return (nSize + kMapUnit - 1) / kMapUnit * kMapUnit;
}

char* MapPages(std::size_t nSize) {
    void* p = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // Only advice: without huge pages the block works all the same.
    madvise(p, nSize, MADV_HUGEPAGE);
    return static_cast<char*>(p);
}

} // namespace

CByteBuffer::CByteBuffer(std::size_t nSize) {
    if (nSize >= kMapFrom) {
        m_nSize = WholeUnits(nSize);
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
