// The dump's exact text for the cases that define it, checked on every path the
// dump can take on this processor.

#include "format/HexDump.h"
#include "format/HexDumpPaths.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every test of this fixture runs once for each path in HEX_DUMP_PATHS, so all paths are held to
// the same literal text.
class HexDumpCases : public testing::TestWithParam<HexDumpPath> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so instructions the processor lacks
        // are never reached.
        if (!IsHexDumpPathAvailable(GetParam()))
            GTEST_SKIP() << "this processor cannot run the path";
    }

    std::string Dump(const std::vector<unsigned char>& bytes) const {
        return std::string(
            HexDumpWith(GetParam(), bytes.data(), static_cast<UINT>(bytes.size())).View());
    }
};

std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// bytes first, first + 1, ... of the given count
std::vector<unsigned char> Ascending(unsigned char first, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // The values wrap after FF: 65536 bytes from 0 are 00 to FF, 256 times over.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each line keeps its break, so that its size can be checked whole. At the end start is just
    // past the last break, and anything left after it is reported.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end + 2 - start));
    EXPECT_EQ(start, text.size()) << "text after the last line break";
    return lines;
}

std::string Spaces(std::size_t count) {
    return std::string(count, ' ');
}

} // namespace

TEST_P(HexDumpCases, ThreeBytesOfAbcGiveOneLineOf95Characters) {
    const std::string dump = Dump(Bytes("abc"));
    EXPECT_EQ(dump, "0000: 61 62 63 " + Spaces(75) + "abc\r\n");
    EXPECT_EQ(dump.size(), 95u);
}

// The offset field takes 6 characters, the pairs 3n, the padding 5 * (18 - n), the shown bytes n
// and the line break 2, together 98 - n: 97 for one byte, 82 for sixteen.
TEST_P(HexDumpCases, ALineOfNBytesHas98MinusNCharacters) {
    for (std::size_t n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const std::string dump = Dump(Ascending('A', n));
        EXPECT_EQ(dump.size(), 98 - n);
        std::string hex;
        // The digits are worked out here without the dump's own code: for i = 15 the byte is 0x50,
        // giving '5' and '0'.
        for (std::size_t i = 0; i < n; ++i)
            hex += {"0123456789ABCDEF"[(0x41 + i) >> 4], "0123456789ABCDEF"[(0x41 + i) & 15], ' '};
        EXPECT_EQ(dump, "0000: " + hex + Spaces(5 * (18 - n)) + std::string("ABCDEFGHIJKLMNOP", n) +
                            "\r\n");
    }
}

TEST_P(HexDumpCases, FullLinesAndTheLineAfterThem) {
    const std::string line0 = "0000: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F " +
                              Spaces(10) + "0123456789:;<=>?\r\n";
    const struct {
        std::size_t count;
        std::string expected;
    } cases[] = {
        {16, line0},
        {17, line0 + "0010: 40 " + Spaces(85) + "@\r\n"},
        {32, line0 + "0010: 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F " + Spaces(10) +
                 "@ABCDEFGHIJKLMNO\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Dump(Ascending('0', c.count)), c.expected);
    }
    EXPECT_EQ(line0.size(), 82u);
}

// The bytes on both sides of each limit of the printable range, and the two ends of the byte
// range.
TEST_P(HexDumpCases, AsciiColumnShowsOnly20To7E) {
    const struct {
        unsigned char byte;
        const char* hex;
        char shown;
    } cases[] = {
        {0x00, "00", '.'}, {0x1F, "1F", '.'}, {0x20, "20", ' '}, {0x41, "41", 'A'},
        {0x7E, "7E", '~'}, {0x7F, "7F", '.'}, {0x80, "80", '.'}, {0xFF, "FF", '.'},
    };
    std::vector<unsigned char> all;
    std::string allHex, allShown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Dump({c.byte}),
                  "0000: " + std::string(c.hex) + " " + Spaces(85) + c.shown + "\r\n");
        all.push_back(c.byte);
        allHex += std::string(c.hex) + " ";
        allShown += c.shown;
    }
    // The same bytes three times over: a full line and a line of eight.
    std::vector<unsigned char> thrice;
    // 24 bytes put each value in both halves of a full line and again in a short one, whose
    // padding is 5 * (18 - 8) = 50.
    for (int copy = 0; copy < 3; ++copy)
        thrice.insert(thrice.end(), all.begin(), all.end());
    EXPECT_EQ(Dump(thrice), "0000: " + allHex + allHex + Spaces(10) + allShown + allShown + "\r\n" +
                                "0010: " + allHex + Spaces(50) + allShown + "\r\n");
}

TEST_P(HexDumpCases, ZeroByteDoesNotEndTheDump) {
    // The length 3 is given because the string would otherwise end at its zero byte.
    EXPECT_EQ(Dump(Bytes(std::string("a\0b", 3))), "0000: 61 00 62 " + Spaces(75) + "a.b\r\n");
}

TEST_P(HexDumpCases, SixtyFourKibibytesEndAtOffsetFFF0WithFourDigitOffsets) {
    const std::vector<unsigned char> bytes = Ascending(0, 65536);
    const std::vector<std::string> lines = SplitLines(Dump(bytes));
    ASSERT_EQ(lines.size(), 4096u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char field[16];
        // Four digits are the least width, enough up to the last line here: 16 * 4095 is FFF0.
        std::snprintf(field, sizeof field, "%04zX: ", 16 * i);
        ASSERT_EQ(lines[i].substr(0, 6), field) << "line " << i;
        ASSERT_EQ(lines[i].size(), 82u) << "line " << i;
    }
    EXPECT_EQ(lines.back(), "FFF0: F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF " + Spaces(10) +
                                "................\r\n");
}

TEST_P(HexDumpCases, OnePastSixtyFourKibibytesGetsAFiveDigitOffset) {
    std::vector<unsigned char> bytes = Ascending(0, 65536);
    bytes.push_back('z');
    const std::vector<std::string> lines = SplitLines(Dump(bytes));
    ASSERT_EQ(lines.size(), 4097u);
    EXPECT_EQ(lines[4095].substr(0, 6), "FFF0: ");
    EXPECT_EQ(lines.back(), "10000: 7A " + Spaces(85) + "z\r\n");
}

TEST_P(HexDumpCases, NoBytesGiveTheEmptyText) {
    const unsigned char byte = 'x';
    EXPECT_TRUE(HexDumpWith(GetParam(), nullptr, 0).IsEmpty());
    EXPECT_TRUE(HexDumpWith(GetParam(), nullptr, 16).IsEmpty());
    // Without a pointer there are no bytes, whatever the length says, up to the largest UINT.
    EXPECT_TRUE(HexDumpWith(GetParam(), nullptr, 0xFFFFFFFF).IsEmpty());
    EXPECT_TRUE(HexDumpWith(GetParam(), &byte, 0).IsEmpty());
}

// The dump of 4 GiB would be over 20 GiB of text: refused before any byte is read
// (the sanitizers would report a read past the one byte given).
INSTANTIATE_TEST_SUITE_P(Paths, HexDumpCases, testing::ValuesIn(HEX_DUMP_PATHS),
                         [](const testing::TestParamInfo<HexDumpPath>& info) {
                             // These become parts of test names, so each path needs a name of its
                             // own made of letters, digits or underscores.
                             return std::string(HexDumpPathName(info.param));
                         });

// The longest dump comes first: 5000 bytes give 312 full lines and one of 8 bytes, 312 * 82 + 90 =
// 25674 characters. Each later dump is shorter, so it must fit in the storage already there.
TEST(HexDumpInto, GivesTheDumpAndKeepsTheStorageThatFits) {
    std::vector<unsigned char> bytes(5000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    CString strDump;
    const char* pszFirst = nullptr;
    for (const UINT nLength : {5000u, 3u, 0u, 4096u, 17u}) {
        SCOPED_TRACE(nLength);
        HexDumpInto(bytes.data(), nLength, strDump);
        EXPECT_EQ(strDump, HexDump(bytes.data(), nLength));
        if (!pszFirst) {
            pszFirst = strDump.GetString();
        } else if (nLength) {
            // The address is not compared for the empty dump, but the 4096 bytes after it must
            // still land at the first address, so emptying the text must not give its storage up.
            EXPECT_EQ(strDump.GetString(), pszFirst);
        }
    }
}
