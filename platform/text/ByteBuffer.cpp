#include "platform/text/ByteBuffer.h"
#include "MemoryFile.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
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

std::atomic<std::uint64_t> g_nLargeBytesGivenBack{0};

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

// Memory for nSize bytes: mapped when large, from the heap otherwise. Sets
// nSize to what was given.
char* Allocate(std::size_t& nSize, bool& bMapped) {
    bMapped = nSize >= kMapFrom;
    if (!bMapped)
        return new char[nSize];
    nSize = WholeUnits(nSize);
    return MapPages(nSize);
}

void Free(char* pData, std::size_t nSize, bool bMapped) noexcept {
    if (bMapped)
        munmap(pData, nSize);
    else
        delete[] pData;
}

} // namespace

struct CByteBuffer::Block {
    char* pData = nullptr;
    std::size_t nSize = 0;
    bool bMapped = false;
    // A block that has grown at its front once keeps its bytes in a memory
    // file from then on (pData and nSize are then the file's mapping).
    std::unique_ptr<CMemoryFile> pFile;
    unsigned nHandles = 1;
    // The frozen bytes, as distances from the end (which growing at the front
    // keeps): [nFrozenNear, nFrozenFar); empty when equal.
    std::size_t nFrozenNear = 0;
    std::size_t nFrozenFar = 0;
};

CByteBuffer::CByteBuffer(std::size_t nSize) : m_pBlock(new Block) {
    try {
        m_pBlock->pData = Allocate(nSize, m_pBlock->bMapped);
    } catch (...) {
        delete m_pBlock;
        throw;
    }
    m_pBlock->nSize = nSize;
}

CByteBuffer::~CByteBuffer() {
    Release();
}

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : m_pBlock(std::exchange(other.m_pBlock, nullptr)) {}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        m_pBlock = std::exchange(other.m_pBlock, nullptr);
    }
    return *this;
}

char* CByteBuffer::Data() const {
    return m_pBlock ? m_pBlock->pData : nullptr;
}

std::size_t CByteBuffer::Size() const {
    return m_pBlock ? m_pBlock->nSize : 0;
}

void CByteBuffer::Release() noexcept {
    if (!m_pBlock)
        return;
    if (--m_pBlock->nHandles == 0) {
        if (m_pBlock->bMapped)
            g_nLargeBytesGivenBack.fetch_add(m_pBlock->nSize, std::memory_order_relaxed);
        if (!m_pBlock->pFile)
            Free(m_pBlock->pData, m_pBlock->nSize, m_pBlock->bMapped);
        delete m_pBlock;
    } else if (m_pBlock->nHandles == 1) {
        m_pBlock->nFrozenNear = m_pBlock->nFrozenFar = 0;
    }
    m_pBlock = nullptr;
}

std::uint64_t CByteBuffer::LargeBytesGivenBack() {
    return g_nLargeBytesGivenBack.load(std::memory_order_relaxed);
}

CByteBuffer CByteBuffer::Share() const {
    if (m_pBlock)
        ++m_pBlock->nHandles;
    return CByteBuffer(m_pBlock);
}

bool CByteBuffer::IsShared() const {
    return m_pBlock && m_pBlock->nHandles > 1;
}

void CByteBuffer::Freeze(std::size_t nFrom, std::size_t nTo) const {
    if (!m_pBlock || nFrom >= nTo)
        return;
    const std::size_t nNear = m_pBlock->nSize - nTo;
    const std::size_t nFar = m_pBlock->nSize - nFrom;
    Block& block = *m_pBlock;
    if (block.nFrozenNear == block.nFrozenFar) {
        block.nFrozenNear = nNear;
        block.nFrozenFar = nFar;
    } else {
        block.nFrozenNear = std::min(block.nFrozenNear, nNear);
        block.nFrozenFar = std::max(block.nFrozenFar, nFar);
    }
}

bool CByteBuffer::IsFrozen(std::size_t nFrom, std::size_t nTo) const {
    if (!IsShared() || nFrom >= nTo || m_pBlock->nFrozenNear == m_pBlock->nFrozenFar)
        return false;
    const std::size_t nFrozenFrom = m_pBlock->nSize - m_pBlock->nFrozenFar;
    const std::size_t nFrozenTo = m_pBlock->nSize - m_pBlock->nFrozenNear;
    return nFrom < nFrozenTo && nFrozenFrom < nTo;
}

void CByteBuffer::GrowFront(std::size_t nMore) {
    Block& block = *m_pBlock;
    if (block.pFile) {
        block.pFile->GrowFront(nMore);
    } else if (block.nSize + nMore < kMapFrom) {
        const std::size_t nSize = block.nSize + nMore;
        char* pData = new char[nSize];
        if (block.nSize)
            std::memcpy(pData + nMore, block.pData, block.nSize);
        Free(block.pData, block.nSize, block.bMapped);
        block.pData = pData;
        block.nSize = nSize;
        return;
    } else {
        // A block large enough to be mapped that grows at its front is a log
        // that will go on growing there: its bytes move into a memory file
        // once, and from then on it grows without copying (CMemoryFile).
        auto pFile = std::make_unique<CMemoryFile>(block.nSize + nMore);
        if (block.nSize)
            std::memcpy(pFile->Data() + pFile->Size() - block.nSize, block.pData, block.nSize);
        Free(block.pData, block.nSize, block.bMapped);
        block.pFile = std::move(pFile);
        block.bMapped = true;
    }
    block.pData = block.pFile->Data();
    block.nSize = block.pFile->Size();
}

void CByteBuffer::GrowBack(std::size_t nMore) {
    Block& block = *m_pBlock;
    std::size_t nSize = block.nSize + nMore;
    if (block.pFile) {
        block.pFile->GrowBack(nMore);
        nSize = block.pFile->Size();
        block.pData = block.pFile->Data();
    } else if (block.bMapped) {
        nSize = WholeUnits(nSize);
        void* p = mremap(block.pData, block.nSize, nSize, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        madvise(static_cast<char*>(p) + block.nSize, nSize - block.nSize, MADV_HUGEPAGE);
        block.pData = static_cast<char*>(p);
    } else {
        bool bMapped = false;
        char* pData = Allocate(nSize, bMapped);
        if (block.nSize)
            std::memcpy(pData, block.pData, block.nSize);
        Free(block.pData, block.nSize, block.bMapped);
        block.pData = pData;
        block.bMapped = bMapped;
    }
    // Frozen bytes keep their place from the start: further from the end now.
    if (block.nFrozenNear != block.nFrozenFar) {
        block.nFrozenNear += nSize - block.nSize;
        block.nFrozenFar += nSize - block.nSize;
    }
    block.nSize = nSize;
}

void CByteBuffer::Populate(std::size_t nFrom, std::size_t nTo) const {
    if (m_pBlock && m_pBlock->pFile)
        m_pBlock->pFile->Populate(nFrom, nTo);
}
