// Every path of the dump against the plain formatter, byte for byte, on random
// bytes of many lengths.

#include "format/HexDumpPaths.h"
#include "format/HexDump.h"
#include "format/HexDumpText.h"
#include "tests/format/support/HexDumpReference.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Random bytes at a given distance past an aligned start, in a heap block that
// ends exactly after them, so that a read past the end is caught.
struct CRandomBuffer {
    CRandomBuffer(std::size_t length, std::size_t shift, std::mt19937& random)
        : m_bytes(shift + length), m_nShift(shift) {
        for (unsigned char& b : m_bytes)
            b = static_cast<unsigned char>(random());
    }
    const unsigned char* Data() const { return m_bytes.data() + m_nShift; }
    std::size_t Length() const { return m_bytes.size() - m_nShift; }

    std::vector<unsigned char> m_bytes;
    std::size_t m_nShift;
};

class HexDumpPaths : public testing::TestWithParam<HexDumpPath> {
protected:
    void SetUp() override {
        if (!IsHexDumpPathAvailable(GetParam()))
            GTEST_SKIP() << "this processor cannot run the path";
    }

    // Each length starting at each distance (in bytes) past an aligned address.
    void ExpectSameAsReference(const std::vector<std::size_t>& lengths,
                               const std::vector<std::size_t>& shifts) const {
        std::mt19937 random(20240115);
        for (const std::size_t length : lengths) {
            for (const std::size_t shift : shifts) {
                SCOPED_TRACE(testing::Message() << "length " << length << ", shift " << shift);
                const CRandomBuffer buffer(length, shift, random);
                const CString dump =
                    HexDumpWith(GetParam(), buffer.Data(), static_cast<UINT>(buffer.Length()));
                ASSERT_EQ(dump.View(), ReferenceHexDump(buffer.Data(), buffer.Length()));
            }
        }
    }
};

} // namespace

TEST_P(HexDumpPaths, SmallBuffersMatchTheReference) {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 1; length <= 100; ++length)
        lengths.push_back(length);
    lengths.insert(lengths.end(), {255, 256, 257, 1000, 4095, 4096, 4097});
    ExpectSameAsReference(lengths, {0, 1, 7});
}

TEST_P(HexDumpPaths, BuffersAroundSixtyFourKibibytesMatchTheReference) {
    ExpectSameAsReference({65519, 65520, 65521, 65535, 65536, 65537, 65551, 65552, 65553, 100000},
                          {0, 3});
}

// Offsets of five, six and seven digits: from 0x10000, 0x100000 and 0x1000000 on.
TEST_P(HexDumpPaths, LargeBufferMatchesTheReference) {
    ExpectSameAsReference({0x1000000 + 33}, {5});
}

INSTANTIATE_TEST_SUITE_P(Paths, HexDumpPaths, testing::ValuesIn(HEX_DUMP_PATHS),
                         [](const testing::TestParamInfo<HexDumpPath>& info) {
                             return std::string(HexDumpPathName(info.param));
                         });

TEST(HexDumpSelection, HexDumpTakesAnAvailablePath) {
    EXPECT_TRUE(IsHexDumpPathAvailable(SelectedHexDumpPath()));
    std::mt19937 random(7);
    const CRandomBuffer buffer(1000, 0, random);
    EXPECT_EQ(HexDump(buffer.Data(), 1000).View(), ReferenceHexDump(buffer.Data(), 1000));
}

// The widest offsets need buffers of hundreds of megabytes; the field itself is
// checked here for every width.
TEST(HexDumpOffsetField, TakesAsManyDigitsAsTheOffsetNeedsAndAtLeastFour) {
    const struct {
        std::uint32_t offset;
        const char* expected;
    } cases[] = {
        {0x0, "0000: "},
        {0x10, "0010: "},
        {0xFFF0, "FFF0: "},
        {0x10000, "10000: "},
        {0xFFFF0, "FFFF0: "},
        {0x100000, "100000: "},
        {0xABCDE0, "ABCDE0: "},
        {0x1000000, "1000000: "},
        {0xFFFFFF0, "FFFFFF0: "},
        {0x10000000, "10000000: "},
        {0xFFFFFFF0, "FFFFFFF0: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        char field[16] = {};
        const char* end =
            hexdump::WriteOffsetField(field, c.offset, hexdump::OffsetDigits(c.offset));
        EXPECT_EQ(std::string(static_cast<const char*>(field), end), c.expected);
    }
}
