// Pushing the variables into the boxes (UpdateData(FALSE)) and reading them
// back: which texts are replaced, and CR LF line breaks through the
// multi-line boxes.

#include "res/resource.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <string>

TEST(Refresh, UnchangedShortTextKeepsCaretAndSelection) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pPort = ControlOf<QLineEdit>(dlg, IDC_PORT);
        pPort->setSelection(1, 3);
        dlg.UpdateData(FALSE);
        EXPECT_EQ(pPort->selectedText(), QStringLiteral("856"));
        EXPECT_EQ(pPort->selectionStart(), 1);
    });
}

TEST(Refresh, ChangedTextIsReplacedAndTypedTextIsLost) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pSend = ControlOf<QPlainTextEdit>(dlg, IDC_SEND_TEXT);
        QTest::keyClicks(pSend, QStringLiteral("not read yet"));
        dlg.m_nPort = 7;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(ControlOf<QLineEdit>(dlg, IDC_PORT)->text(), QStringLiteral("7"));
        EXPECT_TRUE(pSend->toPlainText().isEmpty());
    });
}

TEST(Refresh, LongTextIsReplacedEvenWhenUnchanged) {
    struct Row {
        int nLength;
        bool bReplaced;
    };
    for (const Row row : {Row{255, false}, Row{256, true}, Row{4000, true}}) {
        SCOPED_TRACE(row.nLength);
        WithMainWindow([&](CMainDlg& dlg) {
            auto* pReceive = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
            dlg.m_strReceive = CString(std::string(static_cast<size_t>(row.nLength), 'x'));
            dlg.UpdateData(FALSE);
            QTextCursor cursor = pReceive->textCursor();
            cursor.setPosition(10);
            cursor.setPosition(20, QTextCursor::KeepAnchor);
            pReceive->setTextCursor(cursor);

            dlg.UpdateData(FALSE);
            wirelet::CompleteWidgetText(pReceive);

            EXPECT_EQ(pReceive->textCursor().hasSelection(), !row.bReplaced);
            EXPECT_EQ(pReceive->textCursor().position(), row.bReplaced ? 0 : 20);
            EXPECT_EQ(pReceive->toPlainText().size(), row.nLength);
        });
    }
}

TEST(Refresh, ReplacedLogShowsFromItsFirstLine) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pReceive = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
        CString strLog;
        for (int i = 0; i < 200; ++i) {
            CString strLine;
            strLine.Format("line %d\r\n", i);
            strLog += strLine;
        }
        dlg.m_strReceive = strLog;
        dlg.UpdateData(FALSE);
        pReceive->moveCursor(QTextCursor::End);
        pReceive->ensureCursorVisible();
        dlg.m_strReceive = CString("new top\r\n") + strLog;
        dlg.UpdateData(FALSE);
        wirelet::CompleteWidgetText(pReceive);
        EXPECT_EQ(pReceive->textCursor().position(), 0);
        EXPECT_EQ(pReceive->verticalScrollBar()->value(), 0);
        EXPECT_EQ(pReceive->cursorForPosition(QPoint(4, 4)).block().text(),
                  QStringLiteral("new top"));
    });
}

TEST(LineBreaks, CrLfRoundTripThroughTheMultiLineBoxes) {
    const char* const texts[] = {"one line", "line 1\r\nline 2\r\n\r\nline 4",
                                 "ends with a break\r\n", "\r\n"};
    for (const int nID : {IDC_RECEIVE, IDC_SEND_TEXT}) {
        for (const char* pszText : texts) {
            SCOPED_TRACE(std::to_string(nID) + ": " + pszText);
            WithMainWindow([&](CMainDlg& dlg) {
                CString& strVariable = nID == IDC_RECEIVE ? dlg.m_strReceive : dlg.m_strSend;
                auto* pBox = ControlOf<QPlainTextEdit>(dlg, nID);
                strVariable = pszText;
                dlg.UpdateData(FALSE);
                wirelet::CompleteWidgetText(pBox);
                EXPECT_EQ(pBox->blockCount(), QString::fromLatin1(pszText).count(u"\r\n") + 1);
                EXPECT_FALSE(pBox->toPlainText().contains(QLatin1Char('\r')));

                strVariable = "";
                ASSERT_TRUE(dlg.UpdateData(TRUE));
                EXPECT_EQ(strVariable, pszText);
            });
        }
    }
}

TEST(LineBreaks, TypedLineBreaksAreReadAsCrLf) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pSend = ControlOf<QPlainTextEdit>(dlg, IDC_SEND_TEXT);
        QTest::keyClicks(pSend, QStringLiteral("GET / HTTP/1.0"));
        QTest::keyClick(pSend, Qt::Key_Return);
        QTest::keyClick(pSend, Qt::Key_Return);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strSend, "GET / HTTP/1.0\r\n\r\n");
    });
}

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
