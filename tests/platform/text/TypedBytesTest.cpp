// Bytes typed as hex digits: one table of what reads and what is refused,
// read both as characters (the find window) and as UTF-8 bytes (the send box).

#include "platform/text/TypedBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Problem = wirelet::TypedBytes::Problem;

// A refused row expects no bytes at all, even when good pairs come before the problem.
struct Row {
    const char* pszName;
    std::u32string typed;
    std::string bytes;
    Problem problem;
    // Where the problem is, in characters and in UTF-8 bytes.
    std::size_t nAt;
    std::size_t nByteAt;
};

// Spacing does not end a pair: in "7E 7 E1" the 7 joins the E, and the 1 at position 6 is left
// over. A 0x is skipped only where a pair would begin, so in "00x7E" the x at position 2 is
// refused.
const Row kRows[] = {
    {"spaced pairs", U"7E 7E", "\x7E\x7E", Problem::None, 0, 0},
    {"no spacing", U"0d0a", "\r\n", Problem::None, 0, 0},
    {"upper case", U"DE AD BE EF", "\xDE\xAD\xBE\xEF", Problem::None, 0, 0},
    {"mixed case, tabs, runs of spaces", U" de\tAd  bE ef ", "\xDE\xAD\xBE\xEF", Problem::None, 0,
     0},
    {"line breaks", U"7E\r\n01\n02\r03", "\x7E\x01\x02\x03", Problem::None, 0, 0},
    {"no-break space", U"7E\u00A001", "\x7E\x01", Problem::None, 0, 0},
    {"zero byte", U"00", std::string(1, '\0'), Problem::None, 0, 0},
    {"commas", U"7E,01, 00", std::string("\x7E\x01\x00", 3), Problem::None, 0, 0},
    {"colons", U"7e:01:a3", "\x7E\x01\xA3", Problem::None, 0, 0},
    {"hyphens", U"7E-01-A3", "\x7E\x01\xA3", Problem::None, 0, 0},
    {"0x before each pair", U"0x7E 0X01,0xa3", "\x7E\x01\xA3", Problem::None, 0, 0},
    {"0x run together", U"0x7E0x01", "\x7E\x01", Problem::None, 0, 0},
    {"a pair of zeros before x", U"00x7E", "", Problem::NotAHexDigit, 2, 2},
    {"0x with nothing after it", U"7E 0x", "", Problem::NotAHexDigit, 4, 4},
    {"odd digit count", U"7E 7", "", Problem::OddDigitCount, 3, 3},
    {"a pair parted by spacing", U"7E 7 E1", "", Problem::OddDigitCount, 6, 6},
    {"a stray letter", U"7E G1", "", Problem::NotAHexDigit, 3, 3},
    {"a semicolon", U"7E;7E", "", Problem::NotAHexDigit, 2, 2},
    {"a letter beyond ASCII", U"7E \u00e9", "", Problem::NotAHexDigit, 3, 3},
    {"after a no-break space", U"7E \u00A0G", "", Problem::NotAHexDigit, 4, 5},
    {"only spacing", U"  ", "", Problem::Empty, 0, 0},
    {"only separators", U" ,:-", "", Problem::Empty, 0, 0},
    {"empty", U"", "", Problem::Empty, 0, 0},
};

// Writes one or two bytes a character, enough up to U+07FF, which the table must keep to. U+00A0
// becomes C2 A0.
std::string Utf8(const std::u32string& text) {
    std::string bytes;
    for (const char32_t c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

TEST(TypedBytes, ReadsPairsWithSeparatorsAndRefusesTheRestWhereItIs) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        const wirelet::TypedBytes chars = wirelet::ReadTypedBytes(row.typed);
        // The explicit string_view selects the reading as bytes, where the line above reads
        // characters.
        const wirelet::TypedBytes bytes =
            wirelet::ReadTypedBytes(std::string_view(Utf8(row.typed)));
        // Each result travels with the position expected in its own units.
        for (const auto& [read, nAt] : {std::pair{chars, row.nAt}, std::pair{bytes, row.nByteAt}}) {
            EXPECT_EQ(read.bytes, row.bytes);
            EXPECT_EQ(read.problem, row.problem);
            // Only these two problems are held to a position; the zeros in the other rows are not
            // compared.
            if (row.problem == Problem::NotAHexDigit || row.problem == Problem::OddDigitCount) {
                EXPECT_EQ(read.nAt, nAt);
            }
        }
    }
}
