// The text search against a plain model (a std::string and a naive scan):
// forward, backward, wrapping, match case, CR LF, both ends of the text, the
// seams of a clip's runs, and a text that changes while the search runs.

#include "model/TextSearch.h"
#include "model/ByteFinder.h"
#include "model/EditText.h"
#include "platform/text/CString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Folds only the 26 ASCII capitals. Bytes of a multi-byte character come back unchanged, so the
// table's "\xC3\xA9" and "\xC3\x89" stay different without match case.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ModelMatchesAt(const std::string& text, std::size_t nPos, const std::string& needle,
                    bool bMatchCase) {
    // Refuses a needle that would run past the end, which also keeps text[nPos + i] in bounds
    // below. An empty text therefore never matches the table's needles.
    if (nPos + needle.size() > text.size())
        return false;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const char a = text[nPos + i];
        const char b = needle[i];
        if (bMatchCase ? a != b : Folded(a) != Folded(b))
            return false;
    }
    return true;
}

// The first match starting in [nFrom, nTo) forward, or the last backward.
std::optional<std::size_t> ModelFind(const std::string& text, const std::string& needle,
                                     bool bMatchCase, bool bForward, std::size_t nFrom,
                                     std::size_t nTo) {
    // The range bounds where a match starts, not where it ends, so a match may run on past nTo.
    // Going backward, each later hit overwrites the earlier one and the last remains; an empty
    // range gives no match.
    std::optional<std::size_t> found;
    for (std::size_t i = nFrom; i < nTo; ++i) {
        if (!ModelMatchesAt(text, i, needle, bMatchCase))
            continue;
        if (bForward)
            return i;
        found = i;
    }
    return found;
}

// bWrapped means something only when match holds a value: ModelSearch also sets it when neither
// part of the text has a match.
struct Expected {
    std::optional<std::size_t> match;
    bool bWrapped = false;
};

// Splits the starts at nFrom into two ranges and tries the one in the search direction first.
// Forward from 9 in "abc xyz abc", starts 9 and 10 fail, then [0, 9) gives 0, wrapped. Backward, a
// match starting exactly at nFrom belongs to the second range, so "one" from 8 in "one two one
// two" is found at 0, not 8.
Expected ModelSearch(const std::string& text, const std::string& needle, bool bMatchCase,
                     bool bForward, std::size_t nFrom) {
    const std::size_t nLength = text.size();
    const std::size_t nBefore[2] = {bForward ? nFrom : 0, bForward ? nLength : nFrom};
    const std::size_t nAfter[2] = {bForward ? 0 : nFrom, bForward ? nFrom : nLength};
    if (const auto hit = ModelFind(text, needle, bMatchCase, bForward, nBefore[0], nBefore[1]))
        return {hit, false};
    return {ModelFind(text, needle, bMatchCase, bForward, nAfter[0], nAfter[1]), true};
}

// A row holds only the search's input; the expected result is worked out by ModelSearch.
struct Case {
    const char* name;
    std::string text;
    std::string needle;
    bool bMatchCase;
    bool bForward;
    std::size_t nFrom;
};

// Lets the test framework show a failing row by its name.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

const Case kCases[] = {
    {"forward", "one two one two", "two", true, true, 0},
    {"forward from inside a match", "one two one two", "two", true, true, 5},
    {"backward", "one two one two", "one", true, false, 15},
    {"backward before a match", "one two one two", "one", true, false, 8},
    {"forward wraps to the top", "abc xyz abc", "abc", true, true, 9},
    {"backward wraps to the bottom", "xyz abc xyz", "abc", true, false, 2},
    {"match case refuses other case", "Hello hello", "HELLO", true, true, 0},
    {"without match case folds ASCII", "xx Hello hello", "hELLo", false, true, 0},
    {"folding leaves other bytes", "\xC3\xA9 \xC3\x89", "\xC3\x89", false, true, 0},
    {"backward without match case", "AbC abc ABC x", "abc", false, false, 12},
    {"across CR LF", "line one\r\nline two\r\n", "one\r\nline", true, true, 0},
    {"a line break alone backward", "a\r\nb\r\nc", "\r\n", true, false, 6},
    {"at the very start", "needle and hay", "needle", true, true, 1},
    {"at the very end", "hay and needle", "needle", true, false, 3},
    {"whole text", "needle", "NEEDLE", false, true, 0},
    {"not there", "haystack", "needle", false, true, 4},
    {"longer than the text", "abc", "abcd", true, true, 0},
    {"empty text", "", "a", true, false, 0},
};

class TextSearchCases : public ::testing::TestWithParam<Case> {};

TEST_P(TextSearchCases, FindsWhatTheModelFinds) {
    const Case& c = GetParam();
    CString strText(c.text);
    CEditText text;
    text.Show(strText);
    CTextSearch search(text, {c.needle, c.bMatchCase, c.bForward}, c.nFrom);
    // Each call does a slice of the work, so the search is stepped until it leaves Running.
    while (search.Step(std::chrono::milliseconds(10)) == CTextSearch::State::Running) {
    }
    const Expected expected = ModelSearch(c.text, c.needle, c.bMatchCase, c.bForward, c.nFrom);
    // Without a match there is no position to compare, and expected.match must not be
    // dereferenced.
    if (!expected.match) {
        EXPECT_EQ(search.Current(), CTextSearch::State::NotFound);
        return;
    }
    ASSERT_EQ(search.Current(), CTextSearch::State::Found);
    EXPECT_EQ(search.MatchFrom(), *expected.match);
    // The end is exclusive, and folding ASCII case never changes a match's length.
    EXPECT_EQ(search.MatchTo(), *expected.match + c.needle.size());
    EXPECT_EQ(search.Wrapped(), expected.bWrapped);
}

INSTANTIATE_TEST_SUITE_P(Table, TextSearchCases, ::testing::ValuesIn(kCases));

// A clip of several runs (chunks), searched over every range of starts in
// both directions, finds what the model finds in the joined text.
TEST(TextSearch, MatchesAcrossTheSeamsOfRunsAreFound) {
    // Joined, these are 12 bytes: "abc\r\nabcABCa". The CR and LF lie in different runs, and
    // "c\r\na" at 2 touches three of them.
    const std::vector<std::string> runs = {"ab", "c", "\r", "\nabcA", "BC", "a"};
    std::vector<CTextClip::Stretch> stretches;
    std::string joined;
    for (const std::string& run : runs) {
        stretches.push_back({std::make_shared<const CTextChunk>(run), 0, run.size()});
        joined += run;
    }
    const CTextClip clip(CSharedText(), stretches);
    // "cab" at 7 and "bcabc" at 6 exist only without match case, since both need the capitals from
    // 8 on.
    const std::string needles[] = {"abc", "c\r\na", "\r\n", "cab", "bcabc", "a"};
    for (const std::string& needle : needles)
        for (bool bMatchCase : {true, false})
            for (bool bForward : {true, false})
                for (std::size_t nFrom = 0; nFrom <= joined.size(); ++nFrom)
                    for (std::size_t nTo = nFrom; nTo <= joined.size(); ++nTo) {
                        const wirelet::FindTerms terms{needle, bMatchCase, bForward};
                        // The ranges include empty ones, and ones shorter than the needle: "abc"
                        // over 0-1 is still found at 0, because only its start has to lie inside.
                        EXPECT_EQ(wirelet::FindInClip(clip, nFrom, nTo, terms),
                                  ModelFind(joined, needle, bMatchCase, bForward, nFrom, nTo))
                            << needle << " " << bMatchCase << bForward << " " << nFrom << "-"
                            << nTo;
                    }
}

// Text put in front of a growing log while the search runs moves its match
// with it; an edit over the match loses it.
TEST(TextSearch, AMatchFollowsTheTextThatChangedMeanwhile) {
    CString strLog("older line with a needle\r\n");
    CEditText text;
    text.Show(strLog);
    // Created before the text changes but not yet stepped, so all the stepping happens on the
    // changed text.
    CTextSearch search(text, {"needle", true, true}, 0);
    const std::string front = "newer line\r\n";
    strLog.Insert0(front);
    text.Show(strLog);
    while (search.Step(std::chrono::milliseconds(10)) == CTextSearch::State::Running) {
    }
    ASSERT_EQ(search.Current(), CTextSearch::State::Found);
    EXPECT_EQ(text.Bytes(search.MatchFrom(), search.MatchTo()), "needle");
    // "older line with a " is 18 bytes and the new front 12, so the match starts at 30.
    EXPECT_EQ(search.MatchFrom(), front.size() + 18);

    // Swaps one byte inside the match for another, leaving the text's length as it was. Current()
    // has to report the loss without a further Step.
    text.Replace(search.MatchFrom() + 1, search.MatchFrom() + 2, "E");
    EXPECT_EQ(search.Current(), CTextSearch::State::Lost);
}

} // namespace
