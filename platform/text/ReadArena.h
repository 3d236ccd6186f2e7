#pragma once
// CReadArena: storage for bytes that arrive a read at a time and are kept,
// each read placed right after the one before in large blocks (slabs) that
// the reads share. A fresh page of memory costs the system a fault; a slab
// is mapped with huge pages where the system has them, so a flood pays one
// fault per 2 MiB rather than one per 4 KiB, and reads of any size pack
// densely, so no read takes more memory than its bytes. A slab lives while
// any read in it is kept.

#include "platform/text/ByteBuffer.h"

#include <cstddef>

// Bytes kept in a shared block: nCount bytes from nAt on.
struct CKeptBytes {
    CByteBuffer block;
    std::size_t nAt = 0;
    std::size_t nCount = 0;
};

class CReadArena {
public:
    explicit CReadArena(std::size_t nSlabSize) : m_nSlabSize(nSlabSize) {}

    // Room for nBytes after the last read kept: in the present slab, or in a
    // new one of at least nBytes. Throws std::bad_alloc, and then changes
    // nothing.
    char* Room(std::size_t nBytes);
    // Keeps the first nCount bytes of the room last given (at most what was
    // asked for) as a read.
    CKeptBytes Keep(std::size_t nCount);

private:
    std::size_t m_nSlabSize;
    CByteBuffer m_slab;
    std::size_t m_nUsed = 0;
};
