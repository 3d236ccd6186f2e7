// A log that grows at its front while the box shows it: the new lines go in
// front of the text as the user has it, and the caret, the selection and the
// lines in view stay on their text.

#include "tests/platform/editbox/support/BareEditBox.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Lines(int nFirst, int nCount) {
    std::string text;
    for (int i = nFirst; i < nFirst + nCount; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// The text of the box's top visible line.
std::string TopLineText(const CEditBox* pBox) {
    const CEditText& text = pBox->Text();
    const std::size_t nLine = text.LineOf(pBox->PositionAt(QPoint(4, 4)));
    return text.Bytes(text.LineStart(nLine), text.LineEnd(nLine));
}

} // namespace

TEST(EditBoxGrownText, TheViewStaysOnTheNewestLinesOrOnTheLinesItShowed) {
    struct Row {
        const char* pszName;
        int nScrolledTo;
        const char* pszTopAfter;
    };
    const Row rows[] = {{"showing the newest lines", 0, "new 0"},
                        {"scrolled down the log", 50, "line 50"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CBareEditBox bare(Lines(0, 200));
        CEditBox* pBox = bare.Box();
        pBox->SetSelection(12, 20);
        pBox->verticalScrollBar()->setValue(row.nScrolledTo);

        bare.String().Insert0("new 0\r\nnew 1\r\nnew 2\r\n");
        pBox->ShowGrownText(bare.String());

        EXPECT_EQ(bare.Bytes(), std::string(bare.String().View()));
        EXPECT_EQ(TopLineText(pBox), row.pszTopAfter);
        EXPECT_EQ(pBox->Anchor(), 12u + 21u);
        EXPECT_EQ(pBox->Caret(), 20u + 21u);
    }
}

TEST(EditBoxGrownText, TypingGoesOnWhereTheCaretWasAfterTheLogGrew) {
    CBareEditBox bare(Lines(0, 3));
    CEditBox* pBox = bare.Box();
    const std::size_t nEndOfFirst = pBox->Text().LineEnd(0);
    pBox->SetSelection(nEndOfFirst, nEndOfFirst);
    QTest::keyClicks(pBox, QStringLiteral(" typed"));

    bare.String().Insert0("news\r\n");
    pBox->ShowGrownText(bare.String());
    QTest::keyClicks(pBox, QStringLiteral(" on"));

    EXPECT_EQ(bare.Bytes(), "news\r\nline 0 typed on\r\n" + Lines(1, 2));
    // Another text altogether replaces the box's, as a refresh does.
    CString strOther("other");
    pBox->ShowGrownText(strOther);
    EXPECT_EQ(bare.Bytes(), "other");
    EXPECT_EQ(pBox->Caret(), 0u);
}
