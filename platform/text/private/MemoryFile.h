#pragma once
#ifndef WIRELET_TEXT_COMPONENT
#error "a private header of the text component"
#endif
// CMemoryFile: bytes kept in an anonymous memory file and mapped into the
// address space as one contiguous block. It is how a long text that grows at
// its front (the receive log) gets more room there without a second copy of
// itself, in memory or in address space: the new room is added at the file's
// end, and the file is mapped anew with that piece in front of the others.
// No page is copied or moved, and since the pages live in the file, the old
// mapping can be given up before the new one is made, so that the address
// space taken at any moment is about the new size, not the old size plus the
// new one.
//
// Each growth adds one piece; a piece is a stretch of the file, and the
// pieces stand in the mapping in an order of their own. Growth comes in whole
// units of kUnit bytes, so every piece starts on a page boundary of the file.
//
// Pages of room not written yet cost no memory. Populate maps them ahead of
// a write, a unit at a time, which is cheaper than taking one fault per page.

#include <cstddef>
#include <vector>

class CMemoryFile {
public:
    static constexpr std::size_t kUnit = 2 * 1024 * 1024;

    // A file of at least nSize bytes (whole units), mapped, contents zero.
    // Throws std::bad_alloc when no file or mapping can be had.
    explicit CMemoryFile(std::size_t nSize);
    ~CMemoryFile();
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    char* Data() const { return m_pData; }
    std::size_t Size() const { return m_nSize; }

    // Adds at least nMore bytes in front of (or behind) the mapped bytes,
    // which keep their distance from the end (or from the start); Data()
    // may change. Throws std::bad_alloc when out of memory or address space,
    // and then leaves everything as it was.
    void GrowFront(std::size_t nMore);
    void GrowBack(std::size_t nMore);

    // Gets the pages of bytes [nFrom, nTo) ready to be written (only
    // advice: a write works without it).
    void Populate(std::size_t nFrom, std::size_t nTo);

private:
    struct Piece {
        std::size_t nOffset; // in the file
        std::size_t nLength;
    };

    // Grows the file by nMore bytes and maps pieces, which name that new
    // stretch at their front or back, in place of the present mapping.
    void Remap(std::vector<Piece> pieces, std::size_t nMore);
    // Maps pieces in their order into one new block; null when it fails.
    char* Map(const std::vector<Piece>& pieces, std::size_t nSize) const;

    int m_nFile = -1;
    std::size_t m_nFileSize = 0;
    std::vector<Piece> m_pieces; // in the order they stand in the mapping
    char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    // Bytes from here to the end are populated (a distance from the end,
    // which growing at the front keeps).
    std::size_t m_nPopulatedFromEnd = 0;
};
