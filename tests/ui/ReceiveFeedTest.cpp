// The receive box kept up to date by putting only new text at its top: after
// every push the box shows exactly what putting in the whole log shows, and
// reading it back gives what copying the whole box out gives.

#include "MultiLineFeed.h"
#include "WidgetText.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/Controls.h"
#include "tests/ui/MainWindowDriver.h"
#include "tests/ui/ModalDriver.h"
#include "ui/MainDlg.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <string>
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

// What putting the whole text into a box shows, as the box's raw text.
QString WholeTextShown(const CString& strText) {
    QPlainTextEdit reference;
    wirelet::SetWidgetText(&reference, strText);
    return reference.document()->toRawText();
}

void RunStep(CMainDlg& dlg, QPlainTextEdit* pBox, const Step& step, CString& strKept) {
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
        pBox->moveCursor(QTextCursor::Start);
        QTest::keyClicks(pBox, QString::fromStdString(step.text));
        break;
    case Op::Push:
        dlg.UpdateData(FALSE);
        wirelet::CompleteWidgetText(pBox);
        EXPECT_EQ(pBox->document()->toRawText(), WholeTextShown(strLog));
        EXPECT_EQ(pBox->textCursor().position(), 0);
        EXPECT_FALSE(pBox->textCursor().hasSelection());
        break;
    case Op::Read: {
        const CString strCopied = wirelet::FromWidgetText(pBox->document()->toRawText(), true);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(strLog, strCopied);
        break;
    }
    }
}

} // namespace

TEST(ReceiveFeed, ShowsWhatTheWholeLogShowsAndReadsBackWhatTheBoxHolds) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&](CMainDlg& dlg) {
            auto* pBox = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
            CString strKept;
            for (std::size_t i = 0; i < row.steps.size(); ++i) {
                SCOPED_TRACE("step " + std::to_string(i));
                RunStep(dlg, pBox, row.steps[i], strKept);
            }
        });
    }
}

TEST(ReceiveFeed, ReadingAfterAPrependGivesTheLogItselfAndNoUndoIsKept) {
    WithMainWindow([](CMainDlg& dlg) {
        auto* pBox = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
        dlg.m_strReceive = CString(kLong);
        dlg.UpdateData(FALSE);
        dlg.m_strReceive.Insert0("new\r\n");
        dlg.UpdateData(FALSE);
        const char* pszBefore = dlg.m_strReceive.GetString();
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        // The variable was not replaced by a copy of the box.
        EXPECT_EQ(dlg.m_strReceive.GetString(), pszBefore);
        wirelet::CompleteWidgetText(pBox);
        EXPECT_FALSE(pBox->document()->isUndoAvailable());
    });
}

TEST(ReceiveFeed, MegabytesGoInOverFramesAndAnyReadSeesAllOfThem) {
    enum class Finish { Frames, Read, UserKey };
    const struct {
        const char* pszName;
        Finish finish;
    } rows[] = {{"frames finish it", Finish::Frames},
                {"a read finishes it", Finish::Read},
                {"a key of the user's finishes it", Finish::UserKey}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        WithMainWindow([&](CMainDlg& dlg) {
            auto* pBox = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
            dlg.m_strReceive = CString(kLong);
            dlg.UpdateData(FALSE);
            const int nBlocksBefore = pBox->blockCount();
            dlg.m_strReceive.Insert0(kMegabytes);
            dlg.UpdateData(FALSE);
            // Nothing of the new text is in the document before a frame.
            EXPECT_EQ(pBox->blockCount(), nBlocksBefore);
            QString expected = WholeTextShown(dlg.m_strReceive);
            switch (row.finish) {
            case Finish::Frames:
                EXPECT_TRUE(PumpUntil([&] { return pBox->document()->toRawText() == expected; }));
                break;
            case Finish::Read: {
                CString strShown;
                dlg.GetDlgItem(IDC_RECEIVE)->GetWindowText(strShown);
                EXPECT_EQ(strShown, dlg.m_strReceive);
                break;
            }
            case Finish::UserKey:
                pBox->setFocus();
                QTest::keyClick(pBox, Qt::Key_Z);
                expected.prepend(QLatin1Char('z'));
                break;
            }
            EXPECT_EQ(pBox->document()->toRawText(), expected);
        });
    }
}

TEST(ReceiveFeed, APeersBytesWaitWhileTheBoxIsFarBehind) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver driver(dlg);
        const unsigned port = driver.Listen();
        CLoopbackPeer peer = driver.Join(port);
        auto* pBox = ControlOf<QPlainTextEdit>(dlg, IDC_RECEIVE);
        dlg.m_strReceive.Insert0(kMegabytes);
        dlg.UpdateData(FALSE);
        const std::size_t nWhole =
            static_cast<std::size_t>(WholeTextShown(dlg.m_strReceive).size());
        ASSERT_TRUE(peer.Send("late"));
        // The data comes in only once the box is about a frame's work
        // behind the log, not while megabytes still wait for it.
        std::size_t nBehindAtData = 0;
        ASSERT_TRUE(PumpUntil([&] {
            if (dlg.m_strReceive.View().substr(0, 1024).find("6C 61 74 65") == std::string::npos)
                return false;
            const auto nShown = static_cast<std::size_t>(pBox->document()->characterCount() - 1);
            nBehindAtData = nShown >= nWhole ? 0 : nWhole - nShown;
            return true;
        }));
        EXPECT_LE(nBehindAtData, std::size_t{256 * 1024});
        const QString expected = WholeTextShown(dlg.m_strReceive);
        EXPECT_TRUE(PumpUntil([&] { return pBox->document()->toRawText() == expected; }));
    });
}
