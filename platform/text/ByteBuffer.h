#pragma once
// CByteBuffer: the storage behind a CString, a block of bytes that can grow at
// its front while the bytes it holds keep their distance from its end.
//
// Small blocks come from the heap and grow by copying. Large ones are mapped
// from the system in 2 MiB units. A large block that grows at its front keeps
// its bytes in a memory file from then on, and grows there by mapping the
// file anew with room in front (CMemoryFile): no byte is copied, and the
// address space taken is never much more than the new size. So a long log
// that keeps growing at its top never copies what it already holds, and room
// not yet written costs no memory.
//
// A block may be shared: Share gives a second handle on the same block, which
// sees it grow and move, so a reader (a text box showing the log) can keep
// reading bytes that its owner never changes. The owner marks such bytes
// frozen; while the block is shared, frozen bytes must not be written (the
// owner then copies its text into a block of its own first). Once no other
// handle is left, nothing is frozen any more.

#include <cstddef>
#include <cstdint>

class CByteBuffer {
public:
    CByteBuffer() = default;
    // A block of at least nSize bytes (Size() says how many), contents unset.
    explicit CByteBuffer(std::size_t nSize);
    ~CByteBuffer();
    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    char* Data() const;
    std::size_t Size() const;
    explicit operator bool() const { return m_pBlock != nullptr; }

    // Adds at least nMore bytes in front of the block; every byte held stays at
    // the same distance from the end. Throws std::bad_alloc when out of memory,
    // and then leaves the block as it was.
    void GrowFront(std::size_t nMore);
    // Adds at least nMore bytes behind the block; every byte held stays at the
    // same distance from the start. Same failure as GrowFront.
    void GrowBack(std::size_t nMore);

    // Says that bytes [nFrom, nTo) are about to be written, so that their
    // pages can be made ready in one go (only advice).
    void Populate(std::size_t nFrom, std::size_t nTo) const;

    // Another handle on this very block.
    CByteBuffer Share() const;
    bool IsShared() const;
    // Marks bytes [nFrom, nTo) (offsets from the start) as read by a sharer.
    void Freeze(std::size_t nFrom, std::size_t nTo) const;
    // True when the block is shared and any of bytes [nFrom, nTo) is frozen.
    bool IsFrozen(std::size_t nFrom, std::size_t nTo) const;
    // True when both handles are on the same block.
    bool IsSameBlock(const CByteBuffer& other) const { return m_pBlock == other.m_pBlock; }

    // The bytes of large blocks (those mapped from the system) given back
    // since the program started: how a wait for memory learns that the
    // program itself made room, which a limit the system's figures do not
    // show (the file-size limit on a log's memory file) needs.
    static std::uint64_t LargeBytesGivenBack();

private:
    struct Block;
    explicit CByteBuffer(Block* pBlock) : m_pBlock(pBlock) {}
    void Release() noexcept;

    Block* m_pBlock = nullptr;
};
