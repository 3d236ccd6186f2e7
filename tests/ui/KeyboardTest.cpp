// Escape and Enter in the main window: which end it, which read the fields
// first, and which stay with the control that has the focus.

#include "res/Settings.h"
#include "res/resource.h"
#include "tests/ui/support/Controls.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/RecordingOpener.h"
#include "ui/MainDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cases use 0 in nResult to mean "still open", which works because IDOK (1) and IDCANCEL (2)
// are both non-zero.
struct KeyCase {
    const char* pszName;
    const char* pszPort; // typed into the port box first
    Qt::Key key;
    std::intptr_t nResult; // DoModal's result; 0 when the window stays open
    UINT nPort;            // m_nPort afterwards
    size_t nMessages;      // message boxes shown
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.pszName;
}

class PortBoxKey : public testing::TestWithParam<KeyCase> {};

TEST_P(PortBoxKey, EndsTheWindowAsTheClassicDialogDoes) {
    const KeyCase& c = GetParam();
    CMainDlg dlg;
    std::vector<SeenWindow> seen;
    CWindowWatcher watcher(dlg, CloseAndRecord(&seen));
    bool bOpenAfterKey = false;
    const std::intptr_t nResult = RunModal(dlg, [&] {
        auto* pPort = ControlOf<QLineEdit>(dlg, IDC_PORT);
        pPort->clear();
        QTest::keyClicks(pPort, QString::fromLatin1(c.pszPort));
        QTest::keyClick(pPort, c.key);
        // The key may already have ended the dialog, so the widget is checked for null before it
        // is asked whether it is visible.
        bOpenAfterKey = dlg.GetWidget() && dlg.GetWidget()->isVisible();
        // A key that leaves the window open would leave RunModal waiting, so Escape then ends it.
        // That is why a case with nResult 0 expects IDCANCEL from RunModal below.
        if (bOpenAfterKey)
            QTest::keyClick(pPort, Qt::Key_Escape);
    });
    EXPECT_EQ(bOpenAfterKey, c.nResult == 0);
    EXPECT_EQ(nResult, c.nResult == 0 ? IDCANCEL : c.nResult);
    EXPECT_EQ(dlg.m_nPort, c.nPort);
    EXPECT_EQ(seen.size(), c.nMessages);
}

// In the last case "12a" is refused: one message box shows, the window stays, and the Escape that
// follows ends it without reading the fields. So m_nPort is still 48569, the same value as in the
// first case, where 1234 was typed but never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortBoxKey,
    testing::Values(KeyCase{"EscapeReadsNothing", "1234", Qt::Key_Escape, IDCANCEL, 48569, 0},
                    KeyCase{"EnterReadsAndEnds", "1234", Qt::Key_Return, IDOK, 1234, 0},
                    KeyCase{"KeypadEnterReadsAndEnds", "80", Qt::Key_Enter, IDOK, 80, 0},
                    KeyCase{"EnterWithRefusedPortStays", "12a", Qt::Key_Return, 0, 48569, 1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.pszName); });

TEST(Keyboard, EnterInTheSendBoxMakesANewLine) {
    CMainDlg dlg;
    RunModal(dlg, [&] {
        CEditBox* pSend = BoxOf(dlg, IDC_SEND_TEXT);
        QTest::keyClicks(pSend, QStringLiteral("a"));
        QTest::keyClick(pSend, Qt::Key_Return);
        EXPECT_TRUE(dlg.GetWidget()->isVisible());
        EXPECT_EQ(BoxText(pSend), "a\r\n");
        // The empty line after the break counts too: "a" and "" make two.
        EXPECT_EQ(pSend->Text().LineCount(), 2u);
        dlg.EndDialog(IDCANCEL);
    });
}

TEST(Keyboard, EnterOnAFocusedButtonIsItsClick) {
    CRecordingOpener opener;
    CMainDlg dlg;
    RunModal(dlg, [&] {
        auto* pDownload = ControlOf<QPushButton>(dlg, IDC_DOWNLOAD);
        pDownload->setFocus();
        QTest::keyClick(pDownload, Qt::Key_Return);
        EXPECT_TRUE(dlg.GetWidget()->isVisible());
        dlg.EndDialog(IDCANCEL);
    });
    // Comparing the whole list also fails if the key opens the address twice.
    EXPECT_EQ(opener.m_opened, std::vector<std::string>{WIRELET_DOWNLOAD_URL});
}

TEST(Keyboard, TabFollowsTemplateOrder) {
    CMainDlg dlg;
    RunModal(dlg, [&] {
        const int order[] = {IDC_PORT,      IDC_IP,       IDC_LISTEN,          IDC_SHUTDOWN,
                             IDC_INTERFACE, IDC_DOWNLOAD, IDC_RECEIVE,         IDC_SEND_TEXT,
                             IDC_SEND,      IDC_PEERS,    IDC_CLOSE_CONNECTION};
        QWidget* pWidget = ControlOf<QWidget>(dlg, order[0]);
        // Each step goes on from the widget the last one reached, so an extra or missing tab stop
        // also fails the controls after it.
        for (size_t i = 1; i < std::size(order); ++i) {
            SCOPED_TRACE(order[i]);
            // Qt's focus chain also holds widgets that Tab passes over, such as labels. The loop
            // moves at least once, then on until a widget's policy includes TabFocus.
            do
                pWidget = pWidget->nextInFocusChain();
            while (!(pWidget->focusPolicy() & Qt::TabFocus));
            EXPECT_EQ(pWidget, ControlOf<QWidget>(dlg, order[i]));
        }
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace
