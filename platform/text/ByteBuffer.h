#pragma once
// CByteBuffer: the storage behind a CString, a block of bytes that can grow at
// its front while the bytes it holds keep their distance from its end.
//
// Small blocks come from the heap and grow by copying. Large ones are mapped
// from the system in 2 MiB units and grow without copying: their pages are
// moved, as they are, to the end of a larger mapping. So a long log that keeps
// growing at its top never copies what it already holds, and room not yet
// written costs no memory.

#include <cstddef>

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

    char* Data() const { return m_pData; }
    std::size_t Size() const { return m_nSize; }
    explicit operator bool() const { return m_pData != nullptr; }

    // Adds at least nMore bytes in front of the block; every byte held stays at
    // the same distance from the end. Throws std::bad_alloc when out of memory,
    // and then leaves the block as it was.
    void GrowFront(std::size_t nMore);

private:
    void Release() noexcept;

    char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    bool m_bMapped = false;
};
