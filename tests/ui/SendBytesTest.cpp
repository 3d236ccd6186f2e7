// How the send box's text becomes bytes under each send choice, what is
// refused and how the refusal says where, and the Send group's caption. One
// table per reader; the hex digits' own rules are platform/text's
// (tests/platform/text/TypedBytesTest.cpp).

#include "ui/SendBytes.h"
#include "ui/SendCaption.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// One case for Check. The text is turned into bytes under the choices, and either bytes or refusal
// holds the expected outcome. A refused row writes "" for bytes merely to reach the refusal field
// after it.
struct Row {
    const char* pszName;
    CSendChoices choices;
    std::string text;
    // The bytes sent, or (when refusal is given) the whole refusal.
    std::string bytes;
    // Empty by default, so a row that expects bytes can leave it out. Check picks its branch by
    // whether this is empty.
    std::string refusal = {};
};

// All three use CR LF, the line break under which a text's breaks go out unchanged, so the rows
// built on them test the send mode alone. This first one is the pair the caption shows as plain
// "Send".
constexpr CSendChoices kText{SendAs::Text, LineBreak::CrLf};
constexpr CSendChoices kEscapes{SendAs::Escapes, LineBreak::CrLf};
constexpr CSendChoices kHex{SendAs::Hex, LineBreak::CrLf};

// A text with every kind of line break the box can hold: typed (CR LF), and
// an LF and a CR alone, pasted.
const std::string kMixedBreaks = "a\r\nb\nc\rd";

// The common ending of each escape refusal; the rows put the quoted escape and its position in
// front. As this is a plain pointer, rows wrap it in std::string before joining it to a literal
// with +.
const char* const kEscapeHelp =
    "the escapes are \\r \\n \\t \\0 \\\\ and \\x with two hex digits, such as \\x7E.";
const char* const kHexHelp =
    "type the bytes as pairs of hex digits, such as 7E 01 00 05 or 0x7E,0x01.";

// Runs one row. Bytes and refusal exclude each other: a refused text must yield no bytes at all,
// not the part read before the fault.
void Check(const Row& row) {
    SCOPED_TRACE(row.pszName);
    const CSendBytes result = MakeSendBytes(CString(row.text), row.choices);
    if (!row.refusal.empty()) {
        EXPECT_EQ(std::string(result.m_strRefusal.View()), row.refusal);
        EXPECT_TRUE(result.m_strBytes.IsEmpty());
    } else {
        EXPECT_FALSE(result.IsRefused()) << result.m_strRefusal.GetString();
        // Compared as std::string, so length counts and a zero byte doesn't end the comparison.
        EXPECT_EQ(std::string(result.m_strBytes.View()), row.bytes);
    }
}

} // namespace

// CR LF counts as one break, not two: "\r\n\r\n\n" holds three breaks and gives three CRs. An
// escaped break isn't subject to the choice: with no line breaks, "a\\r\\n", a real CR LF and "b"
// give a, CR, LF, b, as the real break alone is dropped.
TEST(SendBytes, LineBreaksGoOutAsChosen) {
    const Row kRows[] = {
        {"CR LF keeps the breaks as the box holds them", kText, kMixedBreaks, kMixedBreaks},
        {"LF", {SendAs::Text, LineBreak::Lf}, kMixedBreaks, "a\nb\nc\nd"},
        {"CR", {SendAs::Text, LineBreak::Cr}, kMixedBreaks, "a\rb\rc\rd"},
        {"none", {SendAs::Text, LineBreak::None}, kMixedBreaks, "abcd"},
        {"a break at the end", {SendAs::Text, LineBreak::Lf}, "a\r\n", "a\n"},
        {"breaks in a row", {SendAs::Text, LineBreak::Cr}, "\r\n\r\n\n", "\r\r\r"},
        {"escapes mode, LF", {SendAs::Escapes, LineBreak::Lf}, kMixedBreaks, "a\nb\nc\nd"},
        {"escapes mode, none", {SendAs::Escapes, LineBreak::None}, kMixedBreaks, "abcd"},
        {"an escaped break is a byte",
         {SendAs::Escapes, LineBreak::None},
         "a\\r\\n\r\nb",
         "a\r\nb"},
        {"hex: breaks only part pairs",
         {SendAs::Hex, LineBreak::Lf},
         "7E\r\n01\n02\r03",
         "\x7E\x01\x02\x03"},
        {"text beyond ASCII stays as typed",
         {SendAs::Text, LineBreak::Lf},
         "\xC3\xA9\r\n",
         "\xC3\xA9\n"},
    };
    for (const Row& row : kRows)
        Check(row);
}

// Positions count from 1 and in characters, not bytes: after a two-byte "\xC3\xA9" the backslash
// is at position 2. A text of several lines also names the line, and the position starts again on
// each.
TEST(SendBytes, EscapesStandForTheirBytesAndTheRestIsRefusedWhereItIs) {
    // Expected bytes that hold a zero are built with an explicit length, such as 3 for "a\0b",
    // because a plain literal would stop at the zero.
    const Row kRows[] = {
        {"\\r", kEscapes, "\\r", "\r"},
        {"\\n", kEscapes, "\\n", "\n"},
        {"\\t", kEscapes, "\\t", "\t"},
        {"\\0", kEscapes, "a\\0b", std::string("a\0b", 3)},
        {"\\\\", kEscapes, "\\\\", "\\"},
        {"\\x either case", kEscapes, "\\x7e\\xFF\\x00", std::string("\x7E\xFF\x00", 3)},
        {"text around escapes", kEscapes, "GET /\\r\\n", "GET /\r\n"},
        {"a backslash in text mode is a byte", kText, "\\x41", "\\x41"},
        {"an unknown escape", kEscapes, "ab\\q", "",
         "\"\\q\" at position 3 is not an escape: " + std::string(kEscapeHelp)},
        {"a lone backslash at the end", kEscapes, "abc\\", "",
         "A backslash at position 4 ends the line: " + std::string(kEscapeHelp)},
        {"a backslash at the end of a line", kEscapes, "a\r\nb\\\r\nc", "",
         "A backslash at line 2, position 2 ends the line: " + std::string(kEscapeHelp)},
        {"\\x with one digit", kEscapes, "\\x4", "",
         "\"\\x4\" at position 1 needs two hex digits: " + std::string(kEscapeHelp)},
        {"\\x with one digit, then text", kEscapes, "\\x4g", "",
         "\"\\x4\" at position 1 needs two hex digits: " + std::string(kEscapeHelp)},
        {"\\x with none", kEscapes, "\xC3\xA9\\x", "",
         "\"\\x\" at position 2 needs two hex digits: " + std::string(kEscapeHelp)},
        {"an escape of a letter beyond ASCII", kEscapes, "\\\xC3\xA9", "",
         "\"\\\xC3\xA9\" at position 1 is not an escape: " + std::string(kEscapeHelp)},
    };
    for (const Row& row : kRows)
        Check(row);
}

// The refusal quotes the whole character, so a stray "\xC3\xA9" shows both its bytes but counts as
// one position. In "7E 0" the lone digit is the fourth character, hence position 4.
TEST(SendBytes, HexIsReadOrRefusedWhereItIs) {
    std::string every;
    for (int n = 0; n < 256; ++n)
        every += static_cast<char>(n);
    std::string everyTyped;
    for (int n = 0; n < 256; ++n) {
        // Exactly enough for two digits, the space and the closing zero.
        char sz[4];
        std::snprintf(sz, sizeof sz, "%02X ", n);
        everyTyped += sz;
    }
    const Row kRows[] = {
        {"a frame", kHex, "7E 01 00 05 A3 7E", std::string("\x7E\x01\x00\x05\xA3\x7E", 6)},
        {"every byte value", kHex, everyTyped, every},
        {"pasted with separators", kHex, "0x7E, 0x01:a3-00", std::string("\x7E\x01\xA3\x00", 4)},
        {"nothing sends nothing", kHex, "  \r\n", ""},
        {"a stray letter", kHex, "7E 01 G0", "",
         "\"G\" at position 7 is not a hex digit: " + std::string(kHexHelp)},
        {"a stray letter on line 2", kHex, "7E\r\n01 \xC3\xA9", "",
         "\"\xC3\xA9\" at line 2, position 4 is not a hex digit: " + std::string(kHexHelp)},
        {"an odd digit count", kHex, "7E 0", "",
         "\"0\" at position 4 has no second hex digit: " + std::string(kHexHelp)},
    };
    for (const Row& row : kRows)
        Check(row);
}

// The defaults show neither mode nor count. Hex leaves the line break out of the caption, since
// breaks there just part pairs. The count is of the bytes to be sent, not of the characters typed:
// "a\r\nb" is 3 bytes with CR and 2 with no line breaks.
TEST(SendCaption, ShowsChoicesThatAreNotTheDefaultsAndTheCount) {
    const struct {
        CSendChoices choices;
        std::string text;
        const char* pszCaption;
    } kRows[] = {
        {kText, "abc", "Send"},
        {kHex, "7E 01 00 05 A3 7E", "Send (hex, 6 bytes)"},
        {kHex, "7E", "Send (hex, 1 byte)"},
        {kHex, "", "Send (hex, 0 bytes)"},
        {kHex, "7G", "Send (hex, not readable)"},
        {{SendAs::Hex, LineBreak::None}, "7E", "Send (hex, 1 byte)"},
        {kEscapes, "a\\r\\n", "Send (escapes, 3 bytes)"},
        {{SendAs::Escapes, LineBreak::Lf}, "a\r\nb", "Send (escapes, LF, 3 bytes)"},
        {{SendAs::Text, LineBreak::Cr}, "a\r\nb", "Send (text, CR, 3 bytes)"},
        {{SendAs::Text, LineBreak::None}, "a\r\nb", "Send (text, no line breaks, 2 bytes)"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszCaption);
        // The caption is made from the finished result, which is how a refused text such as "7G"
        // can show "not readable" in place of a count.
        const CSendBytes bytes = MakeSendBytes(CString(row.text), row.choices);
        EXPECT_EQ(std::string(SendGroupCaption(row.choices, bytes).View()), row.pszCaption);
    }
}
