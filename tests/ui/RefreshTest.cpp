// Pushing the variables into the boxes (UpdateData(FALSE)) and reading them
// back: which texts are replaced, and CR LF line breaks and every other byte
// through the multi-line boxes.

#include "res/resource.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

TEST(Refresh, UnchangedShortTextKeepsCaretAndSelection) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pPort = ControlOf<QLineEdit>(dlg, IDC_PORT);
        // The arguments are start and length: in 48569, three characters from index 1 are 856.
        // Setting the text again would drop this selection, so its survival shows that an equal
        // short text is left alone.
        pPort->setSelection(1, 3);
        dlg.UpdateData(FALSE);
        EXPECT_EQ(pPort->selectedText(), QStringLiteral("856"));
        EXPECT_EQ(pPort->selectionStart(), 1);
    });
}

// A push goes one way, from the variables to the boxes. The typed text was never read into its
// variable, which is still empty, so the push empties that box although only the port was changed.
TEST(Refresh, ChangedTextIsReplacedAndTypedTextIsLost) {
    WithMainWindow([](CMainDlg& dlg) {
        CEditBox* pSend = BoxOf(dlg, IDC_SEND_TEXT);
        QTest::keyClicks(pSend, QStringLiteral("not read yet"));
        // Shows that the keys reached the box; without this the empty box at the end would prove
        // nothing.
        ASSERT_EQ(BoxText(pSend), "not read yet");
        dlg.m_nPort = 7;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(ControlOf<QLineEdit>(dlg, IDC_PORT)->text(), QStringLiteral("7"));
        EXPECT_EQ(BoxText(pSend), "");
    });
}

// The selection tells whether the box was filled again. At 255 characters an equal text is skipped
// and the selection from 10 to 20 stays; from 256 on the text is put in anyway, and anchor and
// caret both return to 0.
TEST(Refresh, LongTextIsReplacedEvenWhenUnchanged) {
    struct Row {
        int nLength;
        bool bReplaced;
    };
    for (const Row row : {Row{255, false}, Row{256, true}, Row{4000, true}}) {
        SCOPED_TRACE(row.nLength);
        WithMainWindow([&](CMainDlg& dlg) {
            CEditBox* pReceive = BoxOf(dlg, IDC_RECEIVE);
            dlg.m_strReceive = CString(std::string(static_cast<size_t>(row.nLength), 'x'));
            dlg.UpdateData(FALSE);
            pReceive->SetSelection(10, 20);

            // Nothing changed since the first push, so only the length decides what happens here.
            dlg.UpdateData(FALSE);

            EXPECT_EQ(pReceive->HasSelection(), !row.bReplaced);
            EXPECT_EQ(pReceive->Anchor(), row.bReplaced ? 0u : 10u);
            EXPECT_EQ(pReceive->Caret(), row.bReplaced ? 0u : 20u);
            EXPECT_EQ(BoxText(pReceive), dlg.m_strReceive);
        });
    }
}

TEST(Refresh, ReplacedLogShowsFromItsFirstLine) {
    WithMainWindow([](CMainDlg& dlg) {
        CEditBox* pReceive = BoxOf(dlg, IDC_RECEIVE);
        CString strLog;
        for (int i = 0; i < 200; ++i) {
            CString strLine;
            strLine.Format("line %d\r\n", i);
            strLog += strLine;
        }
        dlg.m_strReceive = strLog;
        dlg.UpdateData(FALSE);
        // Putting the caret at the end scrolls the box down. The check that follows makes sure of
        // it, since a box that never scrolled would pass the later test for position 0.
        pReceive->SetSelection(pReceive->Text().Length(), pReceive->Text().Length());
        ASSERT_GT(pReceive->verticalScrollBar()->value(), 0);
        dlg.m_strReceive = CString("new top\r\n") + strLog;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(pReceive->Caret(), 0u);
        EXPECT_FALSE(pReceive->HasSelection());
        EXPECT_EQ(pReceive->verticalScrollBar()->value(), 0);
        const CEditText& text = pReceive->Text();
        // A point just inside the top left corner gives a position in the first visible line, so
        // this checks what is really on view and not only the scroll bar's value.
        const std::size_t nTopLine = text.LineOf(pReceive->PositionAt(QPoint(4, 4)));
        EXPECT_EQ(text.Bytes(text.LineStart(nTopLine), text.LineEnd(nTopLine)), "new top");
    });
}

TEST(LineBreaks, CrLfRoundTripThroughTheMultiLineBoxes) {
    // Bytes that are not UTF-8 come back as themselves.
    const char* const texts[] = {"one line", "line 1\r\nline 2\r\n\r\nline 4",
                                 "ends with a break\r\n", "\r\n",
                                 "not UTF-8: \xC3\x28 \xFF\r\n\x80 \xED\xA0\x80"};
    for (const int nID : {IDC_RECEIVE, IDC_SEND_TEXT}) {
        for (const char* pszText : texts) {
            SCOPED_TRACE(std::to_string(nID) + ": " + pszText);
            WithMainWindow([&](CMainDlg& dlg) {
                // Bound by reference to the variable behind the box under test, so the same steps
                // serve both boxes.
                CString& strVariable = nID == IDC_RECEIVE ? dlg.m_strReceive : dlg.m_strSend;
                CEditBox* pBox = BoxOf(dlg, nID);
                strVariable = pszText;
                dlg.UpdateData(FALSE);
                EXPECT_EQ(
                    pBox->Text().LineCount(),
                    static_cast<std::size_t>(QString::fromLatin1(pszText).count(u"\r\n") + 1));
                // The carriage returns are kept out of the displayed text only; the read below
                // must still bring them back.
                EXPECT_FALSE(BoxShownText(pBox).contains(QLatin1Char('\r')));

                // Emptied so that the comparison can succeed only if the read really fills the
                // variable from the box.
                strVariable = "";
                ASSERT_TRUE(dlg.UpdateData(TRUE));
                EXPECT_EQ(strVariable, pszText);
            });
        }
    }
}

// Each Return key must come back as a full CR LF, so two of them end the text with a blank line.
TEST(LineBreaks, TypedLineBreaksAreReadAsCrLf) {
    WithMainWindow([](CMainDlg& dlg) {
        CEditBox* pSend = BoxOf(dlg, IDC_SEND_TEXT);
        QTest::keyClicks(pSend, QStringLiteral("GET / HTTP/1.0"));
        QTest::keyClick(pSend, Qt::Key_Return);
        QTest::keyClick(pSend, Qt::Key_Return);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strSend, "GET / HTTP/1.0\r\n\r\n");
    });
}

// Forty lines are far beyond 256 characters, so the second push fills the box again even though
// the text is equal. A break lost or doubled on the way would show in one of the two comparisons.
TEST(LineBreaks, LongLogReadBackAndPushedAgainIsUnchanged) {
    WithMainWindow([](CMainDlg& dlg) {
        CString strLog;
        for (int i = 0; i < 40; ++i)
            strLog += "0000  41 42 43 0D 0A                                   ABC..\r\n";
        dlg.m_strReceive = strLog;
        dlg.UpdateData(FALSE);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strReceive, strLog);
        dlg.UpdateData(FALSE);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strReceive, strLog);
    });
}
