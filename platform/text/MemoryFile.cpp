#include "MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Maps pages ahead of a write in one call; older systems refuse it, and
// writes then fault the pages in one by one.
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

std::size_t WholeUnits(std::size_t nSize) {
    return (nSize + CMemoryFile::kUnit - 1) / CMemoryFile::kUnit * CMemoryFile::kUnit;
}

} // namespace

CMemoryFile::CMemoryFile(std::size_t nSize) {
    nSize = WholeUnits(nSize == 0 ? 1 : nSize);
    m_nFile = memfd_create("wirelet-text", MFD_CLOEXEC);
    if (m_nFile < 0)
        throw std::bad_alloc();
    m_pieces.push_back({0, nSize});
    if (ftruncate(m_nFile, static_cast<off_t>(nSize)) != 0 || !(m_pData = Map(m_pieces, nSize))) {
        close(m_nFile);
        throw std::bad_alloc();
    }
    m_nFileSize = m_nSize = nSize;
}

CMemoryFile::~CMemoryFile() {
    munmap(m_pData, m_nSize);
    close(m_nFile);
}

char* CMemoryFile::Map(const std::vector<Piece>& pieces, std::size_t nSize) const {
    // The first piece's mapping reaches over the whole block; the others are
    // put over it where they stand, inside address space that is ours.
    void* p = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_nFile,
                   static_cast<off_t>(pieces.front().nOffset));
    if (p == MAP_FAILED)
        return nullptr;
    char* const pData = static_cast<char*>(p);
    std::size_t nAt = pieces.front().nLength;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (mmap(pData + nAt, pieces[i].nLength, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                 m_nFile, static_cast<off_t>(pieces[i].nOffset)) == MAP_FAILED) {
            munmap(pData, nSize);
            return nullptr;
        }
        nAt += pieces[i].nLength;
    }
    return pData;
}

void CMemoryFile::GrowFront(std::size_t nMore) {
    nMore = WholeUnits(nMore);
    std::vector<Piece> pieces;
    pieces.reserve(m_pieces.size() + 1);
    pieces.push_back({m_nFileSize, nMore});
    pieces.insert(pieces.end(), m_pieces.begin(), m_pieces.end());
    Remap(std::move(pieces), nMore);
}

void CMemoryFile::GrowBack(std::size_t nMore) {
    nMore = WholeUnits(nMore);
    std::vector<Piece> pieces = m_pieces;
    if (pieces.back().nOffset + pieces.back().nLength == m_nFileSize)
        pieces.back().nLength += nMore; // the file's end is this piece's end
    else
        pieces.push_back({m_nFileSize, nMore});
    Remap(std::move(pieces), nMore);
    // Written or not, the new room at the back is past the populated front.
    m_nPopulatedFromEnd += nMore;
}

void CMemoryFile::Remap(std::vector<Piece> pieces, std::size_t nMore) {
    if (ftruncate(m_nFile, static_cast<off_t>(m_nFileSize + nMore)) != 0)
        throw std::bad_alloc();
    const std::size_t nSize = m_nSize + nMore;
    char* pData = Map(pieces, nSize);
    if (pData) {
        munmap(m_pData, m_nSize);
    } else {
        // Not enough address space for both mappings at once. The bytes are
        // safe in the file, so the old mapping goes first.
        munmap(m_pData, m_nSize);
        pData = Map(pieces, nSize);
        if (!pData) {
            // The old mapping's address space was given back a moment ago,
            // so it can be taken again: only another thread taking it in
            // between could stop that, and then the text is out of reach.
            m_pData = Map(m_pieces, m_nSize);
            if (!m_pData)
                std::abort();
            // The file stays longer than its pieces: pages never written
            // cost nothing, and the next growth makes it longer still.
            throw std::bad_alloc();
        }
    }
    m_pData = pData;
    m_nSize = nSize;
    m_nFileSize += nMore;
    m_pieces = std::move(pieces);
}

void CMemoryFile::Populate(std::size_t nFrom, std::size_t nTo) {
    const std::size_t nPopulatedFrom = m_nSize - m_nPopulatedFromEnd;
    if (nFrom >= nPopulatedFrom || nFrom >= nTo)
        return;
    const std::size_t nStart = nFrom / kUnit * kUnit;
    madvise(m_pData + nStart, nPopulatedFrom - nStart, MADV_POPULATE_WRITE);
    m_nPopulatedFromEnd = m_nSize - nStart;
}
