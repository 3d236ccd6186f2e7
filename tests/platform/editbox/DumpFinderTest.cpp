// Finding bytes in hex dumps. The dumps are those the receive log's own
// writer makes, so the line reader is checked against the format it reads;
// the finder is checked against a plain model that looks for the bytes in
// each read's data and places them by splitting the dump into lines.

#include "model/DumpFinder.h"
#include "format/DumpFormat.h"
#include "format/HexDump.h"
#include "model/EditText.h"
#include "model/TextSearch.h"
#include "platform/text/CString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string DumpOf(const std::string& data) {
    // The size is passed beside the pointer, so zero bytes in the data are dumped like the others.
    const CString dump = HexDump(reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<UINT>(data.size()));
    return std::string(dump.View());
}

std::string HexPair(char byte) {
    char pair[3];
    // Without the cast a negative char would be widened with its sign: 0xDE would print as
    // FFFFFFDE, cut to "FF" by the buffer. Three chars hold two digits and the terminator.
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    return pair;
}

std::vector<std::string> LinesOf(const std::string& dump) {
    std::vector<std::string> lines;
    for (std::size_t nLine = 0; nLine < dump.size();) {
        // Each line, the last included, must end in CR LF, because the result of find is used as
        // it is.
        const std::size_t nEnd = dump.find("\r\n", nLine);
        lines.push_back(dump.substr(nLine, nEnd - nLine));
        nLine = nEnd + 2;
    }
    return lines;
}

// A log as text: lines as they are, and reads shown as the log shows them,
// a header, the dump, an empty line.
struct Piece {
    // Chooses what bytes means: the raw data of a read, which LogOf turns into a dump, or text
    // that goes into the log unchanged.
    bool bRead;
    std::string bytes;
};

Piece Typed(std::string text) {
    return {false, std::move(text)};
}

Piece Read(std::string data) {
    return {true, std::move(data)};
}

// A half-open range of the log's text, from the first digit of the first hex pair to just after
// the last digit of the last one. Two bytes on one dump line with the first pair at p give p to p
// + 5.
struct Match {
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
    bool operator==(const Match&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Match& match) {
    return out << match.nFrom << "-" << match.nTo;
}

struct Log {
    std::string text;
    // Every match of a needle, in the order of the text.
    std::vector<Match> MatchesOf(const std::string& needle) const {
        // Each read is searched by itself, so no match spans two reads. The search resumes one
        // byte after a match's start, so overlapping matches count too: 11 10 11 10 11 holds 11 10
        // 11 at 0 and at 2. The needle must not be empty, since its last byte is looked up.
        std::vector<Match> matches;
        for (const ReadPlace& read : reads)
            for (std::size_t k = read.data.find(needle); k != std::string::npos;
                 k = read.data.find(needle, k + 1))
                matches.push_back({read.pairs[k], read.pairs[k + needle.size() - 1] + 2});
        return matches;
    }

    // The two members run in step: pairs[k] is the place of data[k].
    struct ReadPlace {
        std::string data;
        // Where each byte's hex pair is in the text.
        std::vector<std::size_t> pairs;
    };
    std::vector<ReadPlace> reads;
};

Log LogOf(const std::vector<Piece>& pieces) {
    Log log;
    for (const Piece& piece : pieces) {
        if (!piece.bRead) {
            log.text += piece.bytes;
            continue;
        }
        log.text += "Time:12:00:00 - Received Data From Connection: 127.0.0.1:5000\r\n";
        Log::ReadPlace read{piece.bytes, {}};
        for (const std::string& line : LinesOf(DumpOf(piece.bytes))) {
            // Taken before the line is appended, while the text's size is still the line's start.
            // The colon is searched for because the offset field grows: after "0000: " the pairs
            // begin 6 characters into the line, after a longer offset further in.
            const std::size_t nPairs = log.text.size() + line.find(": ") + 2;
            // A line holds at most 16 pairs, and the second condition stops at the end of the
            // data, so 20 bytes give 16 places on the first line and 4 on the next.
            for (std::size_t k = 0; k < 16 && read.pairs.size() < piece.bytes.size(); ++k)
                read.pairs.push_back(nPairs + 3 * k);
            log.text += line + "\r\n";
        }
        log.text += "\r\n";
        log.reads.push_back(std::move(read));
    }
    return log;
}

// The model's answer to a search from nCaret: the match, and whether the
// search passed the end (the top).
std::optional<std::pair<Match, bool>> ModelSearch(const std::vector<Match>& matches,
                                                  std::size_t nCaret, bool bForward) {
    if (matches.empty())
        return std::nullopt;
    // Downwards a match that starts at the caret counts, upwards it must start before it. With
    // matches at 10 and 50 and the caret at 10, down gives 10 without wrapping, and up wraps round
    // to 50.
    if (bForward) {
        for (const Match& match : matches)
            if (match.nFrom >= nCaret)
                return std::make_pair(match, false);
        return std::make_pair(matches.front(), true);
    }
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        if (it->nFrom < nCaret)
            return std::make_pair(*it, false);
    return std::make_pair(matches.back(), true);
}

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::string needle;
    // Stated by hand and compared with the model first, so a model that finds too much or nothing
    // cannot agree with the search unnoticed.
    bool bFound;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Moves the bytes looked for to a chosen column: 14 bytes of filler before a needle of four leave
// two of its bytes on the first dump line and two on the next. No needle here contains an 'x'.
std::string Filler(std::size_t nLength) {
    return std::string(nLength, 'x');
}

const Case kCases[] = {
    {"across a dump line break",
     {Read(Filler(14) + "\xDE\xAD\xBE\xEF" + Filler(20))},
     "\xDE\xAD\xBE\xEF",
     true},
    {"across the offset field's growth past 64 KB",
     {Read(std::string(0xFFFE, '\0') + "\xCA\xFE\xBA\xBE" + std::string(30, '\0'))},
     "\xCA\xFE\xBA\xBE",
     true},
    {"at both ends of a read", {Read("\x7E\x7E" + Filler(31) + "\x7E\x7E")}, "\x7E\x7E", true},
    {"many, up and down", {Read("abab" + Filler(13) + "ab"), Read("zab")}, "ab", true},
    {"split between two reads", {Read(Filler(15) + "\r"), Read("\n" + Filler(3))}, "\r\n", false},
    {"padding and ASCII column are not bytes", {Read("A ")}, "  ", false},
    {"typed text is not a dump",
     {Typed("7E 7E ~~\r\n"), Typed(DumpOf("\x7E\x7E").replace(92, 1, "x"))},
     "\x7E\x7E",
     false},
    {"past a line longer than a search's slice",
     {Read("\x7E"), Typed(std::string(3 << 20, 'x') + "\r\n"), Read("\x7E\x7E")},
     "\x7E\x7E",
     true},
    {"a dump among typed lines",
     {Typed("some notes\r\n"), Read("\x01\x02\x03"), Typed("0000: 01 02\r\n")},
     "\x02\x03",
     true},
};

class DumpSearchCases : public ::testing::TestWithParam<Case> {};

// From carets around every match and at both ends, both ways, the search
// finds what the model finds.
TEST_P(DumpSearchCases, FindsWhatTheModelFinds) {
    const Case& c = GetParam();
    const Log log = LogOf(c.pieces);
    const std::vector<Match> matches = log.MatchesOf(c.needle);
    ASSERT_EQ(!matches.empty(), c.bFound);
    // Checks the model itself: the two characters at each recorded place must be that byte's hex
    // digits.
    for (const Log::ReadPlace& read : log.reads)
        for (std::size_t k = 0; k < read.data.size(); ++k)
            ASSERT_EQ(log.text.substr(read.pairs[k], 2), HexPair(read.data[k]));

    std::vector<std::size_t> carets = {0, log.text.size()};
    // The header line stands before each dump, so nFrom - 1 cannot go below zero.
    for (const Match& match : matches)
        for (const std::size_t nCaret : {match.nFrom - 1, match.nFrom, match.nFrom + 1, match.nTo})
            carets.push_back(nCaret);
    // Short logs are tried from each position. For the large ones that would mean millions of
    // searches.
    if (log.text.size() < 1000)
        for (std::size_t nCaret = 0; nCaret <= log.text.size(); ++nCaret)
            carets.push_back(nCaret);

    CString strText(log.text);
    CEditText text;
    text.Show(strText);
    for (const std::size_t nCaret : carets)
        for (const bool bForward : {true, false}) {
            SCOPED_TRACE(testing::Message() << "caret " << nCaret << (bForward ? " down" : " up"));
            CTextSearch search(text, {c.needle, true, bForward, &DumpFormat()}, nCaret);
            // A step may return with the search unfinished, so it is repeated until the state is
            // no longer Running.
            while (search.Step(std::chrono::milliseconds(10)) == CTextSearch::State::Running) {
            }
            const auto expected = ModelSearch(matches, nCaret, bForward);
            if (!expected) {
                EXPECT_EQ(search.Current(), CTextSearch::State::NotFound);
                continue;
            }
            ASSERT_EQ(search.Current(), CTextSearch::State::Found);
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ((Match{search.MatchFrom(), search.MatchTo()}), expected->first);
            EXPECT_EQ(search.Wrapped(), expected->second);
        }
}

INSTANTIATE_TEST_SUITE_P(Table, DumpSearchCases, ::testing::ValuesIn(kCases));

// A clip of many runs, cut inside lines and pairs, searched over ranges of
// starts in both directions, finds what the model finds in the joined text.
TEST(DumpFinder, MatchesAcrossTheSeamsOfRunsAreFound) {
    const Log log = LogOf({Read("\x10\x11\x10\x11" + Filler(11) + "\x10\x11\x10"),
                           Typed("note\r\n"), Read("\x11\x10\x11")});
    std::vector<CTextClip::Stretch> stretches;
    // Runs of 37 characters ignore the structure of the text, so a seam can fall in a header,
    // between two pairs or inside one. The last run may be shorter, hence run.size() below.
    for (std::size_t nCut = 0; nCut < log.text.size(); nCut += 37) {
        const std::string run = log.text.substr(nCut, 37);
        stretches.push_back({std::make_shared<const CTextChunk>(run), 0, run.size()});
    }
    const CTextClip clip(CSharedText(), stretches);
    for (const std::string needle : {"\x10\x11", "\x11\x10\x11", "\x10"}) {
        const std::vector<Match> matches = log.MatchesOf(needle);
        for (const bool bForward : {true, false})
            for (std::size_t nFrom = 0; nFrom <= log.text.size(); nFrom += 2)
                for (std::size_t nTo = nFrom; nTo <= log.text.size(); nTo += 5) {
                    // The range limits where a match starts, not where it ends, and nTo is
                    // excluded. Matches come in text order, so downwards the first one in range is
                    // kept and upwards each later one replaces it: starts 70, 76 and 112 in the
                    // range 70 to 112 give 70 down and 76 up.
                    std::optional<Match> expected;
                    for (const Match& match : matches)
                        if (match.nFrom >= nFrom && match.nFrom < nTo && (!expected || !bForward))
                            expected = match;
                    const auto found =
                        wirelet::FindInDumps(clip, DumpFormat(), nFrom, nTo, needle, bForward);
                    ASSERT_EQ(found.has_value(), expected.has_value())
                        << nFrom << "-" << nTo << (bForward ? " down" : " up");
                    if (found) {
                        EXPECT_EQ((Match{found->nFrom, found->nTo}), *expected);
                    }
                }
    }
}

} // namespace
