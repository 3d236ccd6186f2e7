// The find window of the receive box in the real main window: opened by
// Ctrl+F, Find Next down and up over a table, wrapping with a note, "Not
// found." said in the window with focus left in its edit, F3 and Shift+F3
// from the box, Escape ending a running search, a peer's data arriving
// during a search, and finding a peer's bytes by their hex digits.

#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "ui/MainDlg.h"
#include "view/FindDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

// "alpha beta" at 0, "gamma beta" at 12, "Beta delta" at 24; 36 bytes.
const std::string kLog = "alpha beta\r\ngamma beta\r\nBeta delta\r\n";

CEditBox* ShowLog(CMainDlg& dlg, const std::string& log) {
    dlg.m_strReceive = CString(log);
    dlg.UpdateData(FALSE);
    CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
    pBox->setFocus();
    return pBox;
}

CFindDialog* OpenFindByKey(CEditBox* pBox) {
    QTest::keyClick(pBox, Qt::Key_F, Qt::ControlModifier);
    return pBox->findChild<CFindDialog*>();
}

QLineEdit* WhatOf(CFindDialog* pFind) {
    return pFind->findChild<QLineEdit*>();
}

QString StatusOf(CFindDialog* pFind) {
    return pFind->findChild<QLabel*>(QStringLiteral("status"))->text();
}

void TypeWhat(CFindDialog* pFind, const QString& what) {
    WhatOf(pFind)->clear();
    QTest::keyClicks(WhatOf(pFind), what);
}

void ChooseUp(CFindDialog* pFind, bool bUp) {
    for (QRadioButton* pButton : pFind->findChildren<QRadioButton*>())
        if (pButton->text() == QStringLiteral("&Up"))
            pButton->setChecked(bUp);
        else
            pButton->setChecked(!bUp);
}

bool SearchEnds(CFindDialog* pFind) {
    return PumpUntil([&] { return !pFind->IsSearching(); });
}

struct FindCase {
    const char* name;
    std::size_t nSelFrom;
    std::size_t nSelTo;
    const char* what;
    bool bMatchCase;
    bool bUp;
    // The match's start, or npos for none (the selection stays).
    std::size_t nMatch;
    const char* status;
};

constexpr std::size_t npos = std::string::npos;

const FindCase kFindCases[] = {
    {"down from the top", 0, 0, "beta", false, false, 6, ""},
    {"down from a match", 6, 10, "beta", false, false, 18, ""},
    {"match case", 0, 0, "Beta", true, false, 24, ""},
    {"down past the end wraps", 30, 30, "beta", false, false, 6,
     "Passed the end; searched from the top."},
    {"up from a match", 24, 28, "beta", false, true, 18, ""},
    {"up past the top wraps", 3, 3, "BETA", false, true, 24,
     "Passed the top; searched from the end."},
    {"not there", 5, 7, "omega", false, false, npos, "Not found."},
    {"not in this case", 0, 0, "BETA", true, true, npos, "Not found."},
};

} // namespace

TEST(Find, FindNextSelectsTheMatchOrSaysWhatHappened) {
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(c.name);
        WithMainWindow([&](CMainDlg& dlg) {
            CEditBox* pBox = ShowLog(dlg, kLog);
            CFindDialog* pFind = OpenFindByKey(pBox);
            ASSERT_NE(pFind, nullptr);
            EXPECT_TRUE(pFind->isVisible());
            EXPECT_EQ(pFind->focusWidget(), WhatOf(pFind));
            pBox->SetSelection(c.nSelFrom, c.nSelTo);
            TypeWhat(pFind, QString::fromLatin1(c.what));
            pFind->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(c.bMatchCase);
            ChooseUp(pFind, c.bUp);
            QTest::keyClick(WhatOf(pFind), Qt::Key_Return);
            ASSERT_TRUE(SearchEnds(pFind));
            EXPECT_EQ(StatusOf(pFind), QString::fromLatin1(c.status));
            if (c.nMatch == npos) {
                EXPECT_EQ(pBox->Anchor(), c.nSelFrom);
                EXPECT_EQ(pBox->Caret(), c.nSelTo);
                EXPECT_EQ(pFind->findChild<QLabel*>(QStringLiteral("status"))->accessibleName(),
                          QStringLiteral("Not found."));
                EXPECT_EQ(pFind->focusWidget(), WhatOf(pFind));
                return;
            }
            EXPECT_EQ(pBox->Anchor(), c.nMatch);
            EXPECT_EQ(pBox->Caret(), c.nMatch + std::string(c.what).size());
        });
    }
}

// F3 and Shift+F3 in the box find again what the window was given.
TEST(Find, F3AndShiftF3StepThroughTheMatches) {
    WithMainWindow([&](CMainDlg& dlg) {
        CEditBox* pBox = ShowLog(dlg, kLog);
        CFindDialog* pFind = OpenFindByKey(pBox);
        TypeWhat(pFind, QStringLiteral("beta"));
        pFind->hide();
        pBox->setFocus();
        pBox->SetSelection(0, 0);
        const struct {
            Qt::KeyboardModifiers modifiers;
            std::size_t nMatch;
        } kSteps[] = {{Qt::NoModifier, 6},     {Qt::NoModifier, 18},   {Qt::NoModifier, 24},
                      {Qt::ShiftModifier, 18}, {Qt::ShiftModifier, 6}, {Qt::ShiftModifier, 24}};
        for (const auto& step : kSteps) {
            QTest::keyClick(pBox, Qt::Key_F3, step.modifiers);
            ASSERT_TRUE(SearchEnds(pFind));
            EXPECT_EQ(pBox->Anchor(), step.nMatch);
            EXPECT_EQ(pBox->Caret(), step.nMatch + 4);
        }
    });
}

// Escape ends a search that has not finished and closes the window; the
// selection stays as it was.
TEST(Find, EscapeEndsTheSearchAndCloses) {
    WithMainWindow([&](CMainDlg& dlg) {
        CEditBox* pBox = ShowLog(dlg, kLog);
        CFindDialog* pFind = OpenFindByKey(pBox);
        TypeWhat(pFind, QStringLiteral("gamma"));
        QTest::keyClick(WhatOf(pFind), Qt::Key_Return);
        ASSERT_TRUE(pFind->IsSearching());
        QTest::keyClick(WhatOf(pFind), Qt::Key_Escape);
        EXPECT_FALSE(pFind->IsSearching());
        EXPECT_FALSE(pFind->isVisible());
        EXPECT_EQ(pBox->Anchor(), 0u);
        EXPECT_EQ(pBox->Caret(), 0u);
    });
}

// Data a peer sends while a long search runs goes in front of the log; the
// match found is still the one searched for, where it stands now.
TEST(Find, DataArrivingDuringASearchLeavesItsMatchRight) {
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        // Every other byte of the filler starts a candidate (an 'n' with an
        // 'e' five bytes on, as in the needle), so the search takes many
        // slices.
        std::string log;
        std::string line;
        while (line.size() < 62)
            line += "ne";
        while (log.size() < 16 * 1024 * 1024)
            log += line + "\r\n";
        log += "the needle\r\n";
        CEditBox* pBox = ShowLog(dlg, log);
        CFindDialog* pFind = OpenFindByKey(pBox);
        TypeWhat(pFind, QStringLiteral("needle"));
        // The bytes are on their way before the search begins, so they are
        // read in its first pass of the event loop, long before it ends.
        ASSERT_TRUE(peer.Send("news"));
        QTest::keyClick(WhatOf(pFind), Qt::Key_Return);
        ASSERT_TRUE(SearchEnds(pFind));
        const std::string text(BoxText(pBox).View());
        ASSERT_GT(text.size(), log.size());
        EXPECT_EQ(pBox->Anchor(), text.rfind("needle"));
        EXPECT_EQ(pBox->Text().Bytes(pBox->Anchor(), pBox->Caret()), "needle");
    });
}

// With Bytes (hex), what a peer sent is found by its hex digits across the
// dump's line break, from the first byte's pair to the last's; typing that
// is not hex is refused in the window, and nothing is selected.
TEST(Find, BytesModeFindsAPeersBytesAndRefusesWhatIsNotHex) {
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        ASSERT_TRUE(peer.Send("0123456789ABCDE\x7E\x7Eyz"));
        CEditBox* pBox = BoxOf(dlg, IDC_RECEIVE);
        ASSERT_TRUE(PumpUntil(
            [&] { return BoxText(pBox).View().find("0010: 7E") != std::string_view::npos; }));
        pBox->setFocus();
        pBox->SetSelection(0, 0);
        CFindDialog* pFind = OpenFindByKey(pBox);
        auto* pBytes = pFind->findChild<QCheckBox*>(QStringLiteral("bytes"));
        QTest::mouseClick(pBytes, Qt::LeftButton);
        ASSERT_TRUE(pBytes->isChecked());
        EXPECT_FALSE(pFind->findChild<QCheckBox*>(QStringLiteral("matchCase"))->isEnabled());

        TypeWhat(pFind, QStringLiteral("7e7E"));
        QTest::keyClick(WhatOf(pFind), Qt::Key_Return);
        ASSERT_TRUE(SearchEnds(pFind));
        EXPECT_EQ(pBox->Text().Bytes(pBox->Anchor(), pBox->Caret()),
                  "7E " + std::string(10, ' ') + "0123456789ABCDE~\r\n0010: 7E");

        pBox->SetSelection(0, 0);
        TypeWhat(pFind, QStringLiteral("7E G1"));
        QTest::keyClick(WhatOf(pFind), Qt::Key_Return);
        const QString refusal = QStringLiteral("\"G\" is not a hex digit: type the bytes as pairs "
                                               "of hex digits, such as 7E 7E or 0d0a.");
        EXPECT_EQ(StatusOf(pFind), refusal);
        EXPECT_EQ(pFind->findChild<QLabel*>(QStringLiteral("status"))->accessibleName(), refusal);
        EXPECT_FALSE(pFind->IsSearching());
        EXPECT_EQ(pBox->Caret(), 0u);
    });
}
