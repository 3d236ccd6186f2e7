// The word scanner over a table of texts: where Ctrl+Right and Ctrl+Left stop
// and which word a double click or a screen reader gets, across line breaks,
// bytes that are not UTF-8, characters of four bytes and right-to-left text.

#include "model/WordScanner.h"
#include "model/EditText.h"
#include "platform/text/CString.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Spaces and tabs, ASCII punctuation and U+FFFD stand apart from words;
// everything else (letters of any script, digits, emoji) makes words.
CharKind PlainKind(char32_t cp) {
    if (cp == U' ' || cp == U'\t')
        return CharKind::Space;
    const bool bPunctuation = cp < 0x80 && cp != U'_' && !std::isalnum(static_cast<int>(cp));
    return bPunctuation || cp == 0xFFFD ? CharKind::Other : CharKind::Word;
}

struct Case {
    const char* name;
    std::string text;
    std::size_t nPos;
    std::size_t nNext;
    std::size_t nPrevious;
    std::size_t nWordFrom;
    std::size_t nWordTo;
};

const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"; // four Hebrew letters
const std::string kGrin = "\xF0\x9F\x98\x80";                   // beyond the BMP
const std::size_t kReach = CWordScanner::kReach;

const Case kCases[] = {
    {"a word and the space after it", "one two", 0, 4, 0, 0, 3},
    {"from inside a word", "one two", 1, 4, 0, 0, 3},
    {"back over a word and a space", "one two", 4, 7, 0, 4, 7},
    {"back from the end", "one two  ", 9, 9, 4, 9, 9},
    {"spaces alone", "one   two", 3, 6, 0, 3, 4},
    {"a run of punctuation", "a,,b", 1, 3, 0, 1, 2},
    {"a CR LF is one step", "ab\r\ncd", 2, 4, 0, 2, 4},
    {"back over a CR LF", "ab\r\ncd", 4, 6, 2, 4, 6},
    {"a lone CR", "ab\rcd", 2, 3, 0, 2, 3},
    {"the end of the text", "ab", 2, 2, 0, 2, 2},
    {"bytes that are not UTF-8",
     "ab\x80\xFF"
     "cd",
     0, 2, 0, 0, 2},
    {"each such byte alone",
     "ab\x80\xFF"
     "cd",
     2, 4, 0, 2, 3},
    {"a cut sequence", "ab\xE2\x82 cd", 2, 5, 0, 2, 3},
    {"an emoji in a word", "hi" + kGrin + "yo there", 0, 9, 0, 0, 8},
    {"back over an emoji", "hi" + kGrin + "yo there", 8, 9, 0, 8, 9},
    {"right-to-left letters", kShalom + " " + kShalom, 0, 9, 0, 0, 8},
    {"right-to-left, back", kShalom + " " + kShalom, 17, 17, 9, 17, 17},
    {"a long word, within reach", std::string(10000, 'x'), 5000, 5000 + kReach, 5000 - kReach,
     5000 - kReach, 5000 + kReach},
    {"a long line of multi-byte letters, cut on a character",
     "a " +
         [] {
             std::string letters;
             for (int n = 0; n < 3000; ++n)
                 letters += "\xD7\xA9";
             return letters;
         }(),
     2, 2 + kReach, 0, 2, 2 + kReach},
};

void PrintTo(const Case& c, std::ostream* pStream) {
    *pStream << c.name;
}

class WordScannerCases : public ::testing::TestWithParam<Case> {};

TEST_P(WordScannerCases, StopsAndWordsAsTheTableSays) {
    const Case& c = GetParam();
    const CString strText(c.text);
    CEditText text;
    text.Show(strText);
    const CWordScanner words(text, PlainKind);
    EXPECT_EQ(words.NextStop(c.nPos), c.nNext) << c.name;
    EXPECT_EQ(words.PreviousStop(c.nPos), c.nPrevious) << c.name;
    const CWordScanner::Span word = words.WordAt(c.nPos);
    EXPECT_EQ(word.nFrom, c.nWordFrom) << c.name;
    EXPECT_EQ(word.nTo, c.nWordTo) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, WordScannerCases, ::testing::ValuesIn(kCases));

} // namespace
