// Strings that hold records among their bytes, against a plain model: a
// std::string of the text that the records' lines make. Every reader (the
// whole text, parts at any seam, runs, characters) gets the model's text;
// changes anywhere keep the records they do not reach, and turn only the
// lines they touch into plain bytes.

#include "platform/text/CString.h"
#include "tests/platform/text/support/LineRecordFormat.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const CLineRecordFormat kFormat;

// A record of n bytes counting up from first, and its text.
CRecord MakeRecord(std::size_t n, unsigned char first) {
    CByteBuffer block(n == 0 ? 1 : n);
    for (std::size_t i = 0; i < n; ++i)
        block.Data()[i] = static_cast<char>(first + i);
    return CRecord(kFormat, std::move(block), n);
}

std::string TextOf(const CRecord& record) {
    std::string text(record.TextLength(), '\0');
    kFormat.WriteText(record.Bytes(), 0, record.Count(), text.data());
    return text;
}

// Every way to read the text, held against the model.
void ExpectReads(const CString& str, const std::string& model) {
    ASSERT_EQ(str.GetLength(), model.size());
    EXPECT_EQ(std::string(str.View()), model);
    const CSharedText shared = str.Share();
    ASSERT_EQ(shared.Length(), model.size());
    std::size_t nRuns = 0;
    for (std::size_t nPos = 0; nPos < model.size(); ++nRuns) {
        const CSharedText::Run run = shared.RunAt(nPos);
        ASSERT_LE(run.nStart, nPos);
        ASSERT_GT(run.nStart + run.nLength, nPos);
        std::string text;
        shared.AppendText(run.nStart, run.nStart + run.nLength, text);
        ASSERT_EQ(text, model.substr(run.nStart, run.nLength)) << "run at " << nPos;
        nPos = run.nStart + run.nLength;
    }
    for (std::size_t nPos = 0; nPos < model.size(); nPos += 7)
        ASSERT_EQ(shared.CharAt(nPos), model[nPos]) << nPos;
    // Parts at every few positions, so that some cut records' lines.
    for (std::size_t nFrom = 0; nFrom <= model.size(); nFrom += 5) {
        const std::size_t nTo = std::min(model.size(), nFrom + 23);
        const CSharedText part = shared.Part(nFrom, nTo);
        std::string text;
        part.AppendText(0, part.Length(), text);
        ASSERT_EQ(text, model.substr(nFrom, nTo - nFrom)) << nFrom;
    }
}

} // namespace

TEST(CStringRecords, ALogOfLinesAndRecordsReadsAsItsText) {
    CString str;
    std::string model;
    for (const std::size_t n : {1u, 3u, 4u, 5u, 16u, 0u, 9u}) {
        str.Insert0("\r\n");
        model.insert(0, "\r\n");
        const CRecord record = MakeRecord(n, static_cast<unsigned char>(n));
        str.InsertRecord0(record);
        model.insert(0, TextOf(record));
        str.Insert0("header\r\n");
        model.insert(0, "header\r\n");
        ExpectReads(str, model);
    }
    EXPECT_TRUE(str.HasRecords());
}

TEST(CStringRecords, ChangesKeepTheRecordsTheyDoNotReach) {
    std::mt19937 random(99);
    for (int nRound = 0; nRound < 200; ++nRound) {
        CString str;
        std::string model;
        for (int i = 0; i < 6; ++i) {
            const CRecord record = MakeRecord(random() % 40, static_cast<unsigned char>(i * 40));
            str.InsertRecord0(record);
            model.insert(0, TextOf(record));
            str.Insert0("line\r\n");
            model.insert(0, "line\r\n");
        }
        const CSharedText before = str.Share();
        const std::string modelBefore = model;
        for (int nStep = 0; nStep < 6; ++nStep) {
            const std::size_t nFrom = random() % (model.size() + 1);
            const std::size_t nTo = nFrom + random() % (model.size() - nFrom + 1) / 4;
            switch (random() % 4) {
            case 0: {
                // Replaced, taken out, or put in where nothing goes.
                const char* const pszTexts[] = {"xy", "", "\r\n"};
                const char* pszText = pszTexts[random() % 3];
                const std::size_t nEnd = random() % 2 ? nTo : nFrom;
                str.Splice(nFrom, nEnd, pszText);
                model.replace(nFrom, nEnd - nFrom, pszText);
                break;
            }
            case 1:
                str.Truncate(nTo);
                model.resize(std::min(model.size(), nTo));
                break;
            case 2:
                str.Append("end");
                model += "end";
                break;
            default:
                str.Insert0("front");
                model.insert(0, "front");
                break;
            }
            ExpectReads(str, model);
        }
        // A look taken before is as it was.
        std::string text;
        before.AppendText(0, before.Length(), text);
        EXPECT_EQ(text, modelBefore);
    }
}

TEST(CStringRecords, AnEditInsideARecordTurnsOnlyTheLinesItTouchesIntoPlainBytes) {
    CString str;
    const CRecord record = MakeRecord(400, 0);
    str.InsertRecord0(record);
    std::string model = TextOf(record);
    // Into the middle of line 50 of 100.
    const std::size_t nAt = record.LineStart(50) + 3;
    str.Splice(nAt, nAt + 1, "Z");
    model.replace(nAt, 1, "Z");
    ExpectReads(str, model);
    const CSharedText shared = str.Share();
    const CSharedText::Run before = shared.RunAt(0);
    const CSharedText::Run touched = shared.RunAt(nAt);
    const CSharedText::Run after = shared.RunAt(record.LineStart(51));
    ASSERT_NE(before.pRecord, nullptr);
    EXPECT_EQ(before.nLength, record.LineStart(50));
    EXPECT_EQ(touched.pRecord, nullptr);
    EXPECT_EQ(touched.nLength, record.LineStart(51) - record.LineStart(50));
    ASSERT_NE(after.pRecord, nullptr);
    EXPECT_EQ(after.nStart + after.nLength, model.size());
}

TEST(CStringRecords, TextPutInFrontOfALookIsCountedAndACopyIsItsOwn) {
    CString str("tail\r\n");
    const CSharedText older = str.Share();
    str.InsertRecord0(MakeRecord(10, 1));
    str.Insert0("head\r\n");
    const CSharedText newer = str.Share();
    EXPECT_EQ(newer.FrontSince(older), static_cast<long long>(str.GetLength() - 6));
    EXPECT_TRUE(str.IsSharedAs(newer));
    CString copy(str);
    copy.InsertRecord0(MakeRecord(3, 7));
    EXPECT_EQ(str.Share().FrontSince(newer), 0);
    EXPECT_NE(copy.GetLength(), str.GetLength());
    // A change other than at the front is no growth.
    str.Append("!");
    EXPECT_EQ(str.Share().FrontSince(newer), -1);
}
