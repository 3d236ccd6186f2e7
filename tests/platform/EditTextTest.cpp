// The edit text and its line index against a plain model: a std::string whose
// lines are found by scanning it.

#include "platform/text/EditText.h"
#include "platform/text/CString.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Line starts of text, found the plain way.
std::vector<std::size_t> PlainLineStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t nPos = 1; nPos <= text.size(); ++nPos) {
        const char ch = text[nPos - 1];
        if (ch == '\n' || (ch == '\r' && (nPos == text.size() || text[nPos] != '\n')))
            starts.push_back(nPos);
    }
    return starts;
}

void ExpectSameLines(const CEditText& edit, const std::string& model) {
    ASSERT_EQ(edit.Length(), model.size());
    ASSERT_EQ(edit.Bytes(0, model.size()), model);
    const std::vector<std::size_t> starts = PlainLineStarts(model);
    ASSERT_EQ(edit.LineCount(), starts.size()) << model;
    for (std::size_t nLine = 0; nLine < starts.size(); ++nLine) {
        ASSERT_EQ(edit.LineStart(nLine), starts[nLine]) << "line " << nLine << " of " << model;
        std::size_t nEnd = nLine + 1 < starts.size() ? starts[nLine + 1] : model.size();
        if (nLine + 1 < starts.size()) {
            nEnd -= 1;
            if (model[nEnd] == '\n' && nEnd > starts[nLine] && model[nEnd - 1] == '\r')
                nEnd -= 1;
        }
        ASSERT_EQ(edit.LineEnd(nLine), nEnd) << "line " << nLine << " of " << model;
    }
    for (std::size_t nPos = 0; nPos <= model.size(); ++nPos) {
        const auto it = std::upper_bound(starts.begin(), starts.end(), nPos);
        ASSERT_EQ(edit.LineOf(nPos), static_cast<std::size_t>(it - starts.begin()) - 1)
            << "position " << nPos << " of " << model;
    }
}

// Random text from the bytes that matter to lines.
std::string RandomText(std::mt19937& random, std::size_t nMax) {
    static const char kBytes[] = {'a', 'b', '\r', '\n', ' ', '\xC3', '\xA9'};
    std::string text(random() % (nMax + 1), 'a');
    for (char& ch : text)
        ch = kBytes[random() % sizeof kBytes];
    return text;
}

} // namespace

TEST(EditText, EditsAgreeWithAPlainModel) {
    std::mt19937 random(12345);
    for (int nRound = 0; nRound < 60; ++nRound) {
        CString strLog(RandomText(random, 200));
        CEditText edit;
        edit.Show(strLog);
        std::string model(strLog.View());
        ExpectSameLines(edit, model);
        for (int nStep = 0; nStep < 12; ++nStep) {
            const std::size_t nFrom = random() % (model.size() + 1);
            const std::size_t nTo = nFrom + random() % (model.size() - nFrom + 1);
            const std::string bytes = RandomText(random, 6);
            edit.Replace(nFrom, nTo, bytes);
            model.replace(nFrom, nTo - nFrom, bytes);
            ExpectSameLines(edit, model);
        }
        // Written back into the log it came from, in place, and shown again.
        edit.WriteTo(strLog);
        EXPECT_EQ(std::string(strLog.View()), model);
        EXPECT_TRUE(edit.IsShownIn(strLog));
        EXPECT_FALSE(edit.IsEdited());
        ExpectSameLines(edit, model);
    }
}

TEST(EditText, ALogThatGrowsAtItsFrontIsShownWithItsLines) {
    // Pieces put in front join the lines below them: a CR in front of an LF,
    // text in front of a line, a break in front of a break.
    const std::vector<std::string> fronts = {"x", "\r", "\nab", "\r\n", "c\r", "", "\xC3\r\n\r"};
    CString strLog("\ntail\r\n");
    CEditText edit;
    edit.Show(strLog);
    std::string model(strLog.View());
    for (const std::string& front : fronts) {
        strLog.Insert0(front);
        model.insert(0, front);
        edit.Show(strLog);
        ExpectSameLines(edit, model);
        EXPECT_TRUE(edit.IsShownIn(strLog));
    }
}

TEST(EditText, SharingKeepsTheShownBytesWhateverTheStringDoes) {
    // Each row changes the string after the box showed it; the box must still
    // show the bytes it was given.
    struct Row {
        const char* pszName;
        void (*change)(CString&);
    };
    const Row rows[] = {
        {"empty", [](CString& s) { s.Empty(); }},
        {"truncate and append", [](CString& s) { s.Truncate(3), s.Append("ZZZZZZ"); }},
        {"format", [](CString& s) { s.Format("%s", "other"); }},
        {"assign", [](CString& s) { s = CString("other text"); }},
        {"buffer", [](CString& s) { s.GetBufferSetLength(4)[0] = 'Q'; }},
        {"splice", [](CString& s) { s.Splice(2, 5, "spliced"); }},
        {"front", [](CString& s) { s.Insert0(std::string(5000, 'f')); }},
    };
    for (const Row& row : rows) {
        CString strLog(std::string(3000, 'x') + "\r\nline two\r\nthree");
        const std::string shown(strLog.View());
        CEditText edit;
        edit.Show(strLog);
        row.change(strLog);
        EXPECT_EQ(edit.Bytes(0, edit.Length()), shown) << row.pszName;
    }
}

TEST(EditText, SpliceMovesTheShorterSideOfALargeString) {
    // Edits at the top and at the bottom of a string of several MB, and one in
    // the middle, each against the plain model.
    std::string model(6 * 1024 * 1024, 'm');
    CString strText(model);
    const struct {
        std::size_t nFrom;
        std::size_t nTo;
        std::string bytes;
    } rows[] = {{0, 0, "top"},
                {model.size(), model.size(), "bottom"},
                {100, 4000, "x"},
                {3 * 1024 * 1024, 3 * 1024 * 1024 + 2, std::string(5000, 'y')}};
    for (const auto& row : rows) {
        strText.Splice(row.nFrom, row.nTo, row.bytes);
        model.replace(row.nFrom, row.nTo - row.nFrom, row.bytes);
        ASSERT_EQ(strText.View(), model);
        ASSERT_EQ(strText.GetString()[model.size()], '\0');
    }
}
