// The edit text and its line index against a plain model: a std::string whose
// lines are found by scanning it.

#include "model/EditText.h"
#include "platform/text/CString.h"
#include "tests/platform/editbox/support/LineStarts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

void ExpectSameLines(const CEditText& edit, const std::string& model) {
    ASSERT_EQ(edit.Length(), model.size());
    ASSERT_EQ(edit.Bytes(0, model.size()), model);
    const std::vector<std::size_t> starts = LineStartsOf(model);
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

// nLength random bytes of those that matter to lines.
std::string RandomBytes(std::mt19937& random, std::size_t nLength) {
    static const char kBytes[] = {'a', 'b', '\r', '\n', ' ', '\xC3', '\xA9'};
    std::string text(nLength, 'a');
    for (char& ch : text)
        ch = kBytes[random() % sizeof kBytes];
    return text;
}

// Random text of up to nMax bytes.
std::string RandomText(std::mt19937& random, std::size_t nMax) {
    return RandomBytes(random, random() % (nMax + 1));
}

// nLength random bytes in lines of up to 400 bytes, with breaks of every
// kind and bytes beyond ASCII: a long text with lines of a log's length.
std::string RandomLines(std::mt19937& random, std::size_t nLength) {
    static const char* const kBreaks[] = {"\r\n", "\r", "\n", "\r\n\r\n"};
    std::string text;
    text.reserve(nLength + 410);
    while (text.size() < nLength) {
        text.append(random() % 400, 'x');
        text += '\xC3';
        text += '\xA9';
        text += kBreaks[random() % 4];
    }
    text.resize(nLength);
    return text;
}

// Replaces a random stretch of the text and of its model with up to six
// random bytes.
void ReplaceAtRandom(std::mt19937& random, CEditText& edit, std::string& model) {
    const std::size_t nFrom = random() % (model.size() + 1);
    const std::size_t nTo = nFrom + random() % (model.size() - nFrom + 1);
    const std::string bytes = RandomText(random, 6);
    edit.Replace(nFrom, nTo, bytes);
    model.replace(nFrom, nTo - nFrom, bytes);
}

// As ExpectSameLines, for texts too long to ask about each position: every
// line's start, and the line of the positions on either side of it.
void ExpectSameLineStarts(const CEditText& edit, const std::string& model) {
    ASSERT_EQ(edit.Length(), model.size());
    ASSERT_TRUE(edit.Bytes(0, model.size()) == model);
    const std::vector<std::size_t> starts = LineStartsOf(model);
    ASSERT_EQ(edit.LineCount(), starts.size());
    for (std::size_t nLine = 1; nLine < starts.size(); ++nLine) {
        ASSERT_EQ(edit.LineStart(nLine), starts[nLine]) << "line " << nLine;
        ASSERT_EQ(edit.LineOf(starts[nLine]), nLine);
        ASSERT_EQ(edit.LineOf(starts[nLine] - 1), nLine - 1);
    }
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
            ReplaceAtRandom(random, edit, model);
            ExpectSameLines(edit, model);
        }
        // Written back into the log it came from, in place, and shown again.
        edit.WriteTo(strLog);
        EXPECT_EQ(std::string(strLog.View()), model);
        EXPECT_TRUE(edit.IsShownIn(strLog));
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

TEST(EditText, ShowSaysWhenTheShownTextOnlyGrewAtItsFront) {
    // An empty log shares no storage; bytes put in front of it are still the
    // same log grown, as are bytes put in front of a log with bytes.
    CString strLog;
    CEditText edit;
    edit.Show(strLog);
    strLog.Insert0("first\r\n");
    EXPECT_TRUE(edit.Show(strLog));
    strLog.Insert0("second\r\n");
    EXPECT_TRUE(edit.Show(strLog));
    EXPECT_TRUE(edit.Show(strLog));
    EXPECT_EQ(edit.Bytes(0, edit.Length()), "second\r\nfirst\r\n");

    // An edit, or a log changed other than at its front, is not a growth.
    edit.Replace(0, 1, "S");
    strLog.Insert0("third\r\n");
    EXPECT_FALSE(edit.Show(strLog));
    strLog.Append("last");
    EXPECT_FALSE(edit.Show(strLog));

    // Nor is a log emptied: then it grows from nothing again.
    strLog.Empty();
    EXPECT_FALSE(edit.Show(strLog));
    strLog.Insert0("again");
    EXPECT_TRUE(edit.Show(strLog));
}

TEST(EditText, BytesPutInFrontOfTheLogGoInFrontOfTheUsersEdits) {
    // The log grows at its front while the user edits what the box shows:
    // the box holds the new bytes, then the text as the user left it, and
    // writing it back gives the log that too. A log changed other than at
    // its front is refused, with nothing changed.
    std::mt19937 random(777);
    for (int nRound = 0; nRound < 40; ++nRound) {
        CString strLog(RandomText(random, 120));
        CEditText edit;
        edit.Show(strLog);
        std::string model(strLog.View());
        for (int nStep = 0; nStep < 10; ++nStep) {
            if (random() % 2 == 0) {
                ReplaceAtRandom(random, edit, model);
            } else {
                const std::string front = RandomText(random, 8);
                strLog.Insert0(front);
                model.insert(0, front);
                ASSERT_TRUE(edit.ShowGrown(strLog));
            }
            ExpectSameLines(edit, model);
        }
        // (An empty log shares no storage: anything after it counts as grown.)
        CString strOther("other\r\n");
        if (!strLog.IsEmpty()) {
            EXPECT_FALSE(edit.ShowGrown(strOther));
        }
        ExpectSameLines(edit, model);
        edit.WriteTo(strLog);
        EXPECT_EQ(std::string(strLog.View()), model);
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

TEST(EditText, ALargeClipKeepsItsBytesWhenTheTextWrittenBackOutgrowsTheLog) {
    // A clip of more than a megabyte shares the log's storage. Writing back
    // an edit near the log's end that needs more room behind than the log
    // has must leave the clip's bytes as they were, and a paste of it right.
    std::mt19937 random(31);
    CString strLog;
    strLog.Insert0(RandomLines(random, 1200000));
    CEditText edit;
    edit.Show(strLog);
    std::string model(strLog.View());
    const CTextClip clip = edit.Copy(0, model.size());
    const std::string clipped = model;
    // More than the log's storage has behind it, which is less than the 2 MiB
    // that mapped storage comes in.
    const std::string added = RandomLines(random, 2500000);
    edit.Replace(model.size() - 5, model.size() - 5, added);
    model.insert(model.size() - 5, added);
    edit.WriteTo(strLog);
    ASSERT_TRUE(strLog.View() == model);
    ASSERT_TRUE(clip.Bytes(0, clip.Length()) == clipped);
    edit.Replace(0, 0, clip);
    model.insert(0, clipped);
    ExpectSameLineStarts(edit, model);
}

TEST(EditText, AWriteBackOfATextThatRepeatsTheLogsBytesGivesTheLogTheText) {
    // A clip of more than a megabyte keeps the log's own bytes, so a paste
    // of it can make the text repeat them: here the whole log, then its last
    // bytes again. The text's unchanged head and unchanged tail then overlap
    // in the log, and writing back must still give the log the whole text.
    std::mt19937 random(5);
    CString strLog(RandomLines(random, 1100000));
    CEditText edit;
    edit.Show(strLog);
    const std::string log(strLog.View());
    const CTextClip clip = edit.Copy(0, log.size());
    edit.Replace(0, log.size() - 100, clip);
    const std::string model = log + log.substr(log.size() - 100);
    edit.WriteTo(strLog);
    ASSERT_TRUE(strLog.View() == model);
    ExpectSameLineStarts(edit, model);
}

TEST(EditText, LargeClipsKeepTheirBytesAndPasteWithTheirLines) {
    // Clips of more than a megabyte share the bytes they were made of: the
    // log's, and the chunks of typed text. Each must keep its bytes whatever
    // the text and the log string do afterwards, and paste with the lines of
    // the bytes it holds: into the text it came from, into that text after
    // it was written back (the clip's log is then another text's), and after
    // the log grew at its front.
    std::mt19937 random(777);
    CString strLog(RandomLines(random, 1600000));
    CEditText edit;
    edit.Show(strLog);
    std::string model(strLog.View());
    struct Kept {
        CTextClip clip;
        std::string bytes;
    };
    std::vector<Kept> kept;
    const auto copy = [&](std::size_t nFrom, std::size_t nTo) {
        kept.push_back({edit.Copy(nFrom, nTo), model.substr(nFrom, nTo - nFrom)});
    };
    const auto replace = [&](std::size_t nFrom, std::size_t nTo, const std::string& bytes) {
        edit.Replace(nFrom, nTo, bytes);
        model.replace(nFrom, nTo - nFrom, bytes);
    };
    const auto paste = [&](const Kept& clip, std::size_t nFrom, std::size_t nTo) {
        edit.Replace(nFrom, nTo, clip.clip);
        model.replace(nFrom, nTo - nFrom, clip.bytes);
        ExpectSameLineStarts(edit, model);
    };

    copy(60000, 1200000);
    replace(50, 60, "typed\r");
    paste(kept[0], 1300000, 1300000);
    // Across typed bytes, the log and the pasted log.
    copy(10, 2000000);
    // A cut, then more edits before it is pasted.
    copy(300000, 1450000);
    replace(300000, 1450000, "");
    replace(0, 5, "\n");
    paste(kept[2], 7, 9);

    edit.WriteTo(strLog);
    ASSERT_TRUE(strLog.View() == model);
    paste(kept[1], 1, model.size());

    edit.WriteTo(strLog);
    copy(0, 1100000);
    strLog.Insert0("front\r\n");
    model.insert(0, "front\r\n");
    edit.Show(strLog);
    paste(kept[3], 3, 1000000);

    for (const Kept& clip : kept)
        EXPECT_TRUE(clip.clip.Bytes(0, clip.clip.Length()) == clip.bytes);
}
