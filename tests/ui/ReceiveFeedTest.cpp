// The receive box kept up to date as the log grows at its top: after every
// push the box shows exactly the log, its lines where the log's line breaks
// put them, and reading it back gives what the box holds.

#include "res/resource.h"
#include "tests/platform/editbox/support/LineStarts.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Lines(const char* pszLine, int nCount) {
    std::string text;
    for (int i = 0; i < nCount; ++i)
        text += pszLine;
    return text;
}

const std::string kLong =
    Lines("0000  41 42 43 0D 0A                                   ABC..\r\n", 8);
const std::string kMegabytes =
    Lines("0010  30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F  0123456789:;<=>?\r\n", 40000);

enum class Op {
    Set,       // the log becomes the text (not a prepend)
    Prepend,   // the text goes in front of the log
    Keep,      // a copy of the log is kept aside
    TakeKept,  // the log becomes the copy kept aside, with the text in front
    UserTypes, // the user types the text at the top of the box
    Push,      // UpdateData(FALSE)
    Read,      // UpdateData(TRUE)
};

struct Step {
    Op op;
    std::string text;
};

struct Row {
    const char* pszName;
    std::vector<Step> steps;
};

const Row kRows[] = {
    {"prepends",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Prepend, "one\r\n"},
      {Op::Prepend, "two\r\n"},
      {Op::Push, ""},
      {Op::Push, ""},
      {Op::Read, ""},
      {Op::Prepend, "three\r\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"user edit in between",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Prepend, "one\r\n"},
      {Op::Push, ""},
      {Op::UserTypes, "typed"},
      {Op::Prepend, "two\r\n"},
      {Op::Push, ""},
      {Op::UserTypes, "again"},
      {Op::Read, ""},
      {Op::Prepend, "three\r\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"change other than a prepend",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Keep, ""},
      {Op::Prepend, "one\r\n"},
      {Op::Push, ""},
      {Op::TakeKept, "two\r\n"},
      {Op::Push, ""},
      {Op::Set, kLong + "tail\r\n"},
      {Op::Push, ""},
      {Op::Prepend, "three\r\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"line breaks",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Prepend, "lone\nfeed\r\n"},
      {Op::Push, ""},
      {Op::Prepend, "\r\r\n"},
      {Op::Push, ""},
      {Op::Prepend, "ends in a return\r"},
      {Op::Push, ""},
      {Op::Prepend, "\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"growing past 256 characters",
     {{Op::Set, "short\r\n"},
      {Op::Push, ""},
      {Op::Prepend, Lines("0123456789\r\n", 20)},
      {Op::Push, ""},
      {Op::Prepend, Lines("abcdefghij\r\n", 3)},
      {Op::Push, ""},
      {Op::Prepend, Lines("klmnopqrst\r\n", 3)},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"characters beyond ASCII",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Prepend, "caf\xC3\xA9\r\n"},
      {Op::Push, ""},
      {Op::Read, ""},
      {Op::Prepend, "\xEF\xBB\xBF"
                    "after a byte order mark\r\n"},
      {Op::Push, ""},
      {Op::Prepend, "above it\r\n"},
      {Op::Push, ""},
      {Op::Prepend, "broken \xC3\r\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
    {"megabytes at once",
     {{Op::Set, kLong},
      {Op::Push, ""},
      {Op::Prepend, kMegabytes},
      {Op::Prepend, "header\r\n"},
      {Op::Push, ""},
      {Op::Read, ""}}},
};

// The box holds exactly the log, shared with it, and finds its lines where
// the log's line breaks are.
void ExpectBoxShowsLog(const CEditBox* pBox, const CString& strLog) {
    EXPECT_TRUE(pBox->ShowsTextOf(strLog));
    EXPECT_TRUE(BoxText(pBox) == strLog);
    const std::vector<std::size_t> starts = LineStartsOf(strLog.View());
    const CEditText& text = pBox->Text();
    ASSERT_EQ(text.LineCount(), starts.size());
    std::size_t nWrong = 0;
    for (std::size_t nLine = 0; nLine < starts.size(); ++nLine)
        nWrong += text.LineStart(nLine) == starts[nLine] ? 0 : 1;
    EXPECT_EQ(nWrong, 0u) << "lines that start elsewhere than in the log";
}

void RunStep(CMainDlg& dlg, CEditBox* pBox, const Step& step, CString& strKept) {
    CString& strLog = dlg.m_strReceive;
    switch (step.op) {
    case Op::Set:
        strLog = CString(step.text);
        break;
    case Op::Prepend:
        strLog.Insert0(step.text);
        break;
    case Op::Keep:
        strKept = strLog;
        break;
    case Op::TakeKept:
        strKept.Insert0(step.text);
        strLog = strKept;
        break;
    case Op::UserTypes:
        pBox->setFocus();
        pBox->SetSelection(0, 0);
        QTest::keyClicks(pBox, QString::fromStdString(step.text));
        break;
    case Op::Push:
        dlg.UpdateData(FALSE);
        ExpectBoxShowsLog(pBox, strLog);
        EXPECT_EQ(pBox->Caret(), 0u);
        EXPECT_FALSE(pBox->HasSelection());
        break;
    case Op::Read: {
        const CString strHeld = BoxText(pBox);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(strLog == strHeld);
        EXPECT_TRUE(pBox->ShowsTextOf(strLog));
        break;
    }
    }
}

} // namespace

TEST(ReceiveFeed, ShowsExactlyTheLogAndReadsBackWhatTheBoxHolds) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&](CMainDlg& dlg) {
            CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
            CString strKept;
            for (std::size_t i = 0; i < row.steps.size(); ++i) {
                SCOPED_TRACE("step " + std::to_string(i));
                RunStep(dlg, pBox, row.steps[i], strKept);
            }
        });
    }
}

TEST(ReceiveFeed, ReadingAfterAPrependGivesTheLogItself) {
    WithMainWindow([](CMainDlg& dlg) {
        dlg.m_strReceive = CString(kLong);
        dlg.UpdateData(FALSE);
        dlg.m_strReceive.Insert0("new\r\n");
        dlg.UpdateData(FALSE);
        const char* pszBefore = dlg.m_strReceive.GetString();
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        // The variable was not replaced by a copy of the box.
        EXPECT_EQ(dlg.m_strReceive.GetString(), pszBefore);
    });
}

TEST(ReceiveFeed, UndoOutlivesReadsAndLinesPutInFrontAndEndsWithAnotherText) {
    WithMainWindow([](CMainDlg& dlg) {
        CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
        dlg.m_strReceive = CString(kLong);
        dlg.UpdateData(FALSE);
        pBox->setFocus();
        QTest::keyClicks(pBox, QStringLiteral("x"));
        // A command reads the box, then puts the log back with a line in
        // front: the user's step stays, below the line.
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        dlg.m_strReceive.Insert0("new\r\n");
        dlg.UpdateData(FALSE);
        ASSERT_TRUE(BoxText(pBox) == "new\r\nx" + CString(kLong));
        QTest::keyClick(pBox, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(BoxText(pBox) == "new\r\n" + CString(kLong));
        QTest::keyClick(pBox, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(BoxText(pBox) == "new\r\nx" + CString(kLong));

        // Another text put in ends the history: the keys change nothing.
        dlg.m_strReceive = CString(kLong);
        dlg.UpdateData(FALSE);
        QTest::keyClick(pBox, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(pBox, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(BoxText(pBox) == CString(kLong));
    });
}

// Fault: emptying the receive box (Ctrl+A, Delete) and then giving any
// command, which reads the box back into the log, ended the program.
TEST(ReceiveFeed, ALogTheUserEmptiedReadsBackEmpty) {
    WithMainWindow([](CMainDlg& dlg) {
        CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
        dlg.m_strReceive = CString(kLong);
        dlg.UpdateData(FALSE);
        pBox->setFocus();
        QTest::keyClick(pBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pBox, Qt::Key_Delete);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(dlg.m_strReceive.IsEmpty());
        dlg.m_strReceive.Insert0("after\r\n");
        dlg.UpdateData(FALSE);
        EXPECT_EQ(BoxText(pBox), "after\r\n");
    });
}

TEST(ReceiveFeed, MegabytesShowAtOnceAndAnyReadSeesAllOfThem) {
    enum class Then { Nothing, Read, UserKey };
    const struct {
        const char* pszName;
        Then then;
    } rows[] = {{"shown by the push itself", Then::Nothing},
                {"a read gets all of it", Then::Read},
                {"a key of the user's goes in above all of it", Then::UserKey}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&](CMainDlg& dlg) {
            CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
            dlg.m_strReceive = CString(kLong);
            dlg.UpdateData(FALSE);
            dlg.m_strReceive.Insert0(kMegabytes);
            dlg.UpdateData(FALSE);
            // No frame has passed: the push alone put all of it in.
            ExpectBoxShowsLog(pBox, dlg.m_strReceive);
            switch (row.then) {
            case Then::Nothing:
                break;
            case Then::Read: {
                CString strShown;
                dlg.GetDlgItem(IDC_RECEIVE)->GetWindowText(strShown);
                EXPECT_TRUE(strShown == dlg.m_strReceive);
                break;
            }
            case Then::UserKey:
                pBox->setFocus();
                QTest::keyClick(pBox, Qt::Key_Z);
                EXPECT_TRUE(BoxText(pBox) == "z" + dlg.m_strReceive);
                EXPECT_EQ(pBox->Text().LineCount(), LineStartsOf(dlg.m_strReceive.View()).size());
                break;
            }
        });
    }
}

TEST(ReceiveFeed, APeersBytesShowRightAfterTheirEventWhateverTheLogsLength) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver driver(dlg);
        const unsigned port = driver.Listen();
        CLoopbackPeer peer = driver.Join(port);
        CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
        dlg.m_strReceive.Insert0(kMegabytes);
        dlg.UpdateData(FALSE);
        // Whenever the loop comes back to the test, the box shows the log as
        // it is, however much the events put in front of it.
        std::size_t nBehind = 0;
        for (const char* pszData : {"late", "later", "latest"}) {
            SCOPED_TRACE(pszData);
            const std::size_t nLengthBefore = dlg.m_strReceive.View().size();
            ASSERT_TRUE(peer.Send(pszData));
            ASSERT_TRUE(PumpUntil([&] {
                nBehind += pBox->ShowsTextOf(dlg.m_strReceive) ? 0 : 1;
                return dlg.m_strReceive.View().size() > nLengthBefore &&
                       dlg.m_strReceive.View().substr(0, 1024).find(pszData) != std::string::npos;
            }));
        }
        EXPECT_EQ(nBehind, 0u);
        ExpectBoxShowsLog(pBox, dlg.m_strReceive);
    });
}
