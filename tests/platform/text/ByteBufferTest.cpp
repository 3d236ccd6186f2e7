#include "platform/text/ByteBuffer.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace {

// A pattern that tells every position apart from its neighbours.
char PatternAt(std::size_t i) {
    return static_cast<char>((i * 131 + i / 251) & 0xFF);
}

} // namespace

TEST(ByteBuffer, GrowingAtTheFrontKeepsEveryByteAtItsDistanceFromTheEnd) {
    // Heap blocks, a heap block becoming a mapped one, and mapped blocks
    // moving their pages, once and again.
    const struct {
        const char* pszName;
        std::size_t nSize;
        std::size_t nMore;
    } rows[] = {{"small", 100, 1000},
                {"small into mapped", 700 * 1024, 2 * 1024 * 1024},
                {"mapped", 3 * 1024 * 1024, 5 * 1024 * 1024},
                {"mapped, a little", 3 * 1024 * 1024, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CByteBuffer buffer(row.nSize);
        ASSERT_GE(buffer.Size(), row.nSize);
        const std::size_t nHeld = buffer.Size();
        for (std::size_t i = 0; i < nHeld; ++i)
            buffer.Data()[i] = PatternAt(i);
        for (int nGrowth = 0; nGrowth < 3; ++nGrowth) {
            const std::size_t nBefore = buffer.Size();
            buffer.GrowFront(row.nMore);
            ASSERT_GE(buffer.Size(), nBefore + row.nMore);
            const char* pHeld = buffer.Data() + buffer.Size() - nHeld;
            std::size_t nWrong = 0;
            for (std::size_t i = 0; i < nHeld; ++i)
                nWrong += pHeld[i] != PatternAt(i);
            ASSERT_EQ(nWrong, 0u) << "after growth " << nGrowth;
            // The new room is usable.
            buffer.Data()[0] = 'x';
            buffer.Data()[buffer.Size() - nHeld - 1] = 'y';
        }
    }
}
