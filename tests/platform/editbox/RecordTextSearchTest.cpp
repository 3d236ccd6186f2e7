// Text found in a log that keeps its reads as bytes is the text found in the
// same log written out: matches inside one line's ASCII column, across line
// breaks, across the seam of a read and the lines around it, in reads whose
// offset column grows, with and without match case, both ways, over ranges
// of starts; and needles that only the dump's other columns can hold.

#include "format/DumpFormat.h"
#include "format/LogLines.h"
#include "model/ByteFinder.h"
#include "model/EditText.h"
#include "model/TextClip.h"
#include "platform/text/CString.h"
#include "platform/text/Record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr char kHeader[] = "Time:9:5:7 - Received Data From Connection: 127.0.0.1-5000\r\n";

// Reads of printable letters and other bytes, "zebra" and its cases placed
// inside lines, across their ends and at a read's ends.
std::string ReadData(std::size_t nSize, unsigned nSeed) {
    std::mt19937 random(nSeed);
    std::string data(nSize, '\0');
    for (char& byte : data)
        byte = static_cast<char>(random() % 3 ? 'a' + random() % 26 : random());
    const std::string words[] = {"zebra", "ZeBrA", "zeb.ra", "Zebra z"};
    for (std::size_t nAt = nSeed % 7; nAt + 7 < nSize; nAt += 13 + random() % 40) {
        const std::string& word = words[random() % 4];
        data.replace(nAt, word.size(), word);
    }
    if (nSize >= 5)
        data.replace(nSize - 3, 3, "zeb");
    return data;
}

CString LogWithReads() {
    CString strLog;
    // Over a megabyte, so that a clip of the log shares its reads.
    const std::size_t sizes[] = {3, 16, 17, 200, 0x10000 + 40, (1 << 20) + 5, 31};
    unsigned nSeed = 1;
    for (const std::size_t nSize : sizes) {
        const std::string data = ReadData(nSize, nSeed++);
        CByteBuffer read(nSize);
        std::copy(data.begin(), data.end(), read.Data());
        EXPECT_TRUE(
            PrependReceived(strLog, kHeader, CRecord(DumpFormat(), std::move(read), nSize)));
        strLog.Insert0("ra zebra typed\r\n");
    }
    return strLog;
}

std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The first match starting in [nFrom, nTo) forward, or the last backward.
std::optional<std::size_t> ModelFind(const std::string& text, const std::string& needle,
                                     bool bForward, std::size_t nFrom, std::size_t nTo) {
    if (nFrom >= nTo)
        return std::nullopt;
    const std::string_view starts =
        std::string_view(text).substr(nFrom, nTo - nFrom + needle.size() - 1);
    const std::size_t nHit = bForward ? starts.find(needle) : starts.rfind(needle);
    if (nHit == std::string::npos)
        return std::nullopt;
    return nFrom + nHit;
}

// Every needle, over whole and random ranges, both ways, with and without
// match case, finds in clip what the model finds in its text written out.
void ExpectFindsAsWrittenOut(const CTextClip& clip) {
    const std::string written = clip.Bytes(0, clip.Length());
    const std::string lowered = Lowered(written);
    const std::string needles[] = {"zebra",   "ZEBRA", "zeb.ra",         "a z",   "zeb\r\n",
                                   "\r\nzeb", "|",     "ra zebra typed", "Data",  "z\r\n\r\nTime",
                                   "  ze",    "41 42", "0010: ",         "zebraZ"};
    std::mt19937 random(5);
    std::vector<std::pair<std::size_t, std::size_t>> ranges = {{0, written.size()}};
    for (int i = 0; i < 40; ++i) {
        const std::size_t nFrom = random() % written.size();
        ranges.push_back({nFrom, std::min(written.size(), nFrom + random() % 5000)});
    }
    for (const std::string& needle : needles)
        for (const bool bMatchCase : {true, false})
            for (const bool bForward : {true, false})
                for (const auto& [nFrom, nTo] : ranges) {
                    const wirelet::FindTerms terms{needle, bMatchCase, bForward};
                    const auto expected =
                        bMatchCase ? ModelFind(written, needle, bForward, nFrom, nTo)
                                   : ModelFind(lowered, Lowered(needle), bForward, nFrom, nTo);
                    ASSERT_EQ(wirelet::FindInClip(clip, nFrom, nTo, terms), expected)
                        << needle << (bMatchCase ? " case" : "") << (bForward ? " down " : " up ")
                        << nFrom << "-" << nTo;
                }
}

TEST(RecordTextSearch, FindsWhatTheWrittenOutLogHolds) {
    const CString strLog = LogWithReads();
    CString strShown = strLog;
    CEditText text;
    text.Show(strShown);
    const CTextClip clip = text.Copy(0, text.Length());
    ASSERT_TRUE(clip.SegmentAt(clip.Length() / 2).pRecord);
    ASSERT_EQ(clip.Bytes(0, clip.Length()), std::string(strLog.View()));
    ExpectFindsAsWrittenOut(clip);
}

// Edits inside dump lines cut the reads' stretches in the middle of lines:
// matches run across the cuts, and the cut lines' own characters are found.
TEST(RecordTextSearch, FindsAcrossEditsInsideDumpLines) {
    CString strShown = LogWithReads();
    CEditText text;
    text.Show(strShown);
    // "zebra" made of a read's 'z', typed "EB" and the read's "ra" again.
    const std::string shown = text.Bytes(0, text.Length());
    const std::size_t nZebra = shown.find("zebra", shown.size() / 2);
    ASSERT_NE(nZebra, std::string::npos);
    text.Replace(nZebra + 1, nZebra + 3, "EB");
    std::mt19937 random(11);
    for (int i = 0; i < 12; ++i) {
        const std::size_t nAt = random() % (text.Length() - 100);
        text.Replace(nAt, nAt + random() % 90, i % 2 ? "zebra" : "");
    }
    const CTextClip clip = text.Copy(0, text.Length());
    ASSERT_TRUE(clip.SegmentAt(clip.Length() / 2).pRecord);
    ExpectFindsAsWrittenOut(clip);
}

} // namespace
