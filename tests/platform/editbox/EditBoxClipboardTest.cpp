// The clipboard between edit boxes and other programs, through the real
// clipboard (offscreen): a copy or a cut pastes back as exactly the bytes
// that were selected, whatever they are, however long, and whatever was done
// to the box since; other programs get the text as the box shows it, with
// "\n" line breaks.

#include "platform/text/TextCodec.h"
#include "tests/platform/editbox/support/BareEditBox.h"
#include "tests/platform/editbox/support/LineStarts.h"

#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A log of nLines lines of the log's own kind, with CR LF breaks, a lone CR
// and LF, characters beyond ASCII and bytes that are not UTF-8: over a
// megabyte at 20,000 lines, so that a copy shares the box's bytes.
std::string Log(std::size_t nLines) {
    std::string text;
    for (std::size_t i = 0; i < nLines; ++i) {
        text +=
            "0000  48 65 6C 6C 6F 20 77 6F 72 6C 64  Hello world \xFF\xC3 caf\xC3\xA9 \xE2\x82\xAC";
        text += i % 97 == 0 ? "\r" : i % 89 == 0 ? "\n" : "\r\n";
    }
    return text;
}

const std::string kLog = Log(20000);

void Press(CEditBox* pBox, Qt::Key key) {
    QTest::keyClick(pBox, key, Qt::ControlModifier);
}

std::string Spliced(std::string text, std::size_t nFrom, std::size_t nTo,
                    const std::string& bytes) {
    return text.replace(nFrom, nTo - nFrom, bytes);
}

} // namespace

TEST(EditBoxClipboard, CopyAndCutPasteBackTheSelectedBytes) {
    struct Row {
        const char* pszName;
        const std::string& text;
        std::size_t nFrom;
        std::size_t nTo;
        Qt::Key take; // Ctrl+C or Ctrl+X
    };
    static const std::string kWords = "one two three";
    static const std::string kBreaks = "ab\r\ncd\rx\ny\r\n";
    static const std::string kInvalid = "x\xFF\xC3z\x80\xF0\x9F\x98\x80!";
    const Row rows[] = {
        {"words", kWords, 4, 7, Qt::Key_C},
        {"line breaks of every kind", kBreaks, 1, 12, Qt::Key_X},
        {"bytes that are not UTF-8", kInvalid, 0, kInvalid.size(), Qt::Key_C},
        {"a cut of bytes that are not UTF-8", kInvalid, 1, 5, Qt::Key_X},
        {"most of a long log", kLog, 3, kLog.size() - 2, Qt::Key_C},
        {"a cut of a long log", kLog, 1000, kLog.size(), Qt::Key_X},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox target("<>");
        CBareEditBox source(row.text);
        const std::string selected = row.text.substr(row.nFrom, row.nTo - row.nFrom);
        source.Box()->SetSelection(row.nFrom, row.nTo);
        Press(source.Box(), row.take);
        const bool bCut = row.take == Qt::Key_X;
        EXPECT_TRUE(source.Bytes() ==
                    (bCut ? Spliced(row.text, row.nFrom, row.nTo, "") : row.text));
        // Other programs read the text as the box shows it.
        EXPECT_TRUE(QGuiApplication::clipboard()->text() == wirelet::ToWidgetText(selected, true));

        target.Box()->SetSelection(1, 1);
        Press(target.Box(), Qt::Key_V);
        EXPECT_TRUE(target.Bytes() == "<" + selected + ">");
        EXPECT_EQ(target.Box()->Text().LineCount(), LineStartsOf(target.Bytes()).size());
        EXPECT_EQ(target.Box()->Caret(), 1 + selected.size());
        if (bCut) {
            source.Box()->SetSelection(row.nFrom, row.nFrom);
            Press(source.Box(), Qt::Key_V);
            EXPECT_TRUE(source.Bytes() == row.text);
        }
    }
}

TEST(EditBoxClipboard, ACutPastesWhatWasCutAfterFurtherEdits) {
    // Each row cuts, works on the box, then pastes what it cut.
    enum class Kind { Replace, ReadBack, GrowLog };
    struct Step {
        Kind kind;
        std::size_t nFrom = 0;
        std::size_t nTo = 0;
        std::string bytes;
    };
    struct Row {
        const char* pszName;
        const std::string& text;
        std::size_t nCutFrom;
        std::size_t nCutTo;
        std::vector<Step> steps;
        std::size_t nPasteAt;
    };
    static const std::string kShort = "one two\r\nthree";
    const Row rows[] = {
        {"typing and deleting around the cut",
         kShort,
         4,
         9,
         {{Kind::Replace, 0, 0, "X"}, {Kind::Replace, 5, 7, ""}, {Kind::Replace, 2, 2, "\r\n"}},
         1},
        {"a long log cut, typed in and read back",
         kLog,
         10,
         kLog.size() - 10,
         {{Kind::Replace, 0, 0, "typed"}, {Kind::ReadBack, 0, 0, ""}, {Kind::Replace, 3, 8, ""}},
         2},
        {"a long log cut, read back, then grown at its top",
         kLog,
         5000,
         kLog.size(),
         {{Kind::ReadBack, 0, 0, ""},
          {Kind::GrowLog, 0, 0, "new line\r\n"},
          {Kind::Replace, 0, 1, "N"}},
         12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(row.text);
        CEditBox* pBox = bare.Box();
        const std::string cut = row.text.substr(row.nCutFrom, row.nCutTo - row.nCutFrom);
        std::string model = Spliced(row.text, row.nCutFrom, row.nCutTo, "");
        pBox->SetSelection(row.nCutFrom, row.nCutTo);
        Press(pBox, Qt::Key_X);
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Kind::Replace:
                pBox->SetSelection(step.nFrom, step.nTo);
                pBox->ReplaceSelection(step.bytes);
                model = Spliced(model, step.nFrom, step.nTo, step.bytes);
                break;
            case Kind::ReadBack:
                pBox->WriteTextTo(bare.String());
                break;
            case Kind::GrowLog:
                bare.String().Insert0(step.bytes);
                model.insert(0, step.bytes);
                pBox->ShowText(bare.String());
                break;
            }
            ASSERT_TRUE(bare.Bytes() == model);
        }
        pBox->SetSelection(row.nPasteAt, row.nPasteAt);
        Press(pBox, Qt::Key_V);
        model.insert(row.nPasteAt, cut);
        EXPECT_TRUE(bare.Bytes() == model);
        EXPECT_EQ(pBox->Text().LineCount(), LineStartsOf(model).size());
        pBox->WriteTextTo(bare.String());
        EXPECT_TRUE(bare.String().View() == model);
    }
}
