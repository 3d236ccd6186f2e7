// The dump's text read back, and written for any range of a read's lines:
// every line the writer writes reads back as its offset and bytes, a line
// changed anywhere does not, and the dump of any whole lines of a read, as a
// record format makes it, is those lines of the whole read's dump.

#include "format/DumpFormat.h"
#include "format/DumpLine.h"
#include "format/HexDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string DumpOf(const std::string& data) {
    const CString dump = HexDump(reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<UINT>(data.size()));
    return std::string(dump.View());
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on every run and a
// failure can be repeated.
std::string RandomBytes(std::size_t nLength, unsigned nSeed) {
    std::mt19937 random(nSeed);
    std::string bytes(nLength, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string HexPair(char byte) {
    char pair[3];
    // Without the cast a signed char of 0x80 would be widened to FFFFFF80 and cut to "FF" by the
    // three-character buffer.
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    return pair;
}

// Gives the lines without their breaks. The text must end in a line break: otherwise nEnd is npos,
// nEnd + 2 wraps round to 1, and the loop starts over without end.
std::vector<std::string> LinesOf(const std::string& dump) {
    std::vector<std::string> lines;
    for (std::size_t nLine = 0; nLine < dump.size();) {
        const std::size_t nEnd = dump.find("\r\n", nLine);
        lines.push_back(dump.substr(nLine, nEnd - nLine));
        nLine = nEnd + 2;
    }
    return lines;
}

} // namespace

// Every line the writer writes reads back as its offset and bytes, the
// offset field growing past 64 KB included.
TEST(DumpLine, ReadsBackEveryLineTheWriterWrites) {
    // The last length, 65569 bytes, makes 4099 lines, of which the last three have five-digit
    // offsets and the very last holds a single byte.
    for (const std::size_t nLength : {1u, 15u, 16u, 17u, 0x10000u + 33u}) {
        const std::string data = RandomBytes(nLength, static_cast<unsigned>(nLength));
        const std::vector<std::string> lines = LinesOf(DumpOf(data));
        ASSERT_EQ(lines.size(), (nLength + 15) / 16);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const auto line = ReadDumpLine(lines[i]);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->nOffset, 16 * i);
            ASSERT_EQ(line->nBytes, std::min<std::size_t>(16, nLength - 16 * i));
            for (std::size_t k = 0; k < line->nBytes; ++k) {
                EXPECT_EQ(static_cast<char>(line->bytes[k]), data[16 * i + k]);
                // A pair and its space take three columns. After a four-digit offset the first
                // pair is at column 6, so the third is at 12.
                EXPECT_EQ(lines[i].substr(line->nFirstPair + 3 * k, 2), HexPair(data[16 * i + k]));
            }
        }
    }
}

// A line changed in any column is not a dump line.
TEST(DumpLine, ALineChangedAnywhereIsNotOne) {
    // Eighteen bytes, of which the second line holds 7E and 7F: "0010: 7E 7F ", padding, then
    // "~.". The cut positions below count on this layout: 8 is the space after 7E, 11 the one
    // after 7F, and 12 the first of the padding.
    const std::string line = LinesOf(DumpOf("0123456789:;<=>?\x7E\x7F"))[1];
    // The unchanged line must be accepted, or the refusals below would prove nothing.
    ASSERT_TRUE(ReadDumpLine(line));
    const struct {
        const char* name;
        std::string line;
    } kChanged[] = {
        {"a lower-case hex digit", "0010: 7e 7F" + line.substr(11)},
        {"an offset that is not a line's", "0011" + line.substr(4)},
        {"an offset with a digit too many", "00010" + line.substr(4)},
        {"the ASCII column of other bytes", line.substr(0, line.size() - 1) + "x"},
        {"a padding space less", line.substr(0, 12) + line.substr(13)},
        {"a byte's space taken", line.substr(0, 8) + "_" + line.substr(9)},
        {"no offset field", line.substr(6)},
        {"a header", "Time:12:00:00 - Received Data From Connection: 127.0.0.1:5000"},
        {"nothing", ""},
    };
    for (const auto& changed : kChanged)
        EXPECT_FALSE(ReadDumpLine(changed.line)) << changed.name;
}

TEST(DumpFormat, AnyWholeLinesOfAReadAreThoseLinesOfItsDump) {
    const CRecordFormat& format = DumpFormat();
    for (const std::size_t nLength : {1u, 16u, 33u, 0x10000u + 40u}) {
        const std::string data = RandomBytes(nLength, 7);
        const std::vector<std::string> lines = LinesOf(DumpOf(data));
        const auto* pBytes = reinterpret_cast<const unsigned char*>(data.data());
        // The steps grow (0, 1, 2, 3, 5, 7, 10, 14, ...), which tries the early lines closely and
        // keeps the 4099 lines of the longest read affordable.
        for (std::size_t nFirst = 0; nFirst < lines.size(); nFirst += 1 + nFirst / 3) {
            // Each start is tried with one line and with all the lines to the end.
            for (const std::size_t nEnd : {nFirst + 1, lines.size()}) {
                std::string expected;
                for (std::size_t i = nFirst; i < nEnd; ++i)
                    expected += lines[i] + "\r\n";
                const std::size_t nFrom = 16 * nFirst;
                const std::size_t nCount = std::min(nLength, 16 * nEnd) - nFrom;
                ASSERT_EQ(format.TextLength(nFrom, nCount), expected.size()) << nFirst;
                std::string text(expected.size(), '\0');
                // The pointer is already moved to the range's first byte; nFrom goes along as the
                // offset to print. The buffer has exactly the length TextLength gave, so the two
                // must agree.
                format.WriteText(pBytes + nFrom, nFrom, nCount, text.data());
                ASSERT_EQ(text, expected) << nFirst;
                CRecordFormat::Line line;
                ASSERT_TRUE(format.ReadLine(lines[nFirst], line));
                EXPECT_EQ(line.nOffset, nFrom);
                // The columns of the pair for the line's byte 0, the end not included.
                const auto span = format.ByteSpan(nFrom, 0);
                EXPECT_EQ(lines[nFirst].substr(span.first, span.second - span.first),
                          HexPair(data[nFrom]));
            }
        }
    }
}
