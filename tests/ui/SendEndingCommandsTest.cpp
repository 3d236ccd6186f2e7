// Fault: with a large text in the send box and a peer that accepts but never
// reads, Shutdown, Close Connection and the close box were held until the send
// ended, which was never; only killing the program got out of it. The commands
// that end the connection being sent on now end the send and run at once.

#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/WaitingSend.h"
#include "tests/ui/support/WindowSystemInput.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct EndingRow {
    const char* pszName;
    bool bServerMode;
    // Gives the command during the wait, the way a person does.
    std::function<void(CMainDlg&)> give;
    // What the command did, once it ran.
    std::function<bool(CMainDlg&, const CMainWindowDriver&)> hasRun;
    // The command closes the window; its endpoints end with the program, and
    // in the test with the window's harness.
    bool bClosesWindow;
};

void PrintTo(const EndingRow& row, std::ostream* os) {
    *os << row.pszName;
}

bool WindowClosed(CMainDlg& dlg, const CMainWindowDriver&) {
    return !dlg.GetWidget()->isVisible();
}

// A peer that never reads, of the window in the row's mode, with nothing else
// connected.
CLoopbackPeer ConnectSilentPeer(CMainDlg& dlg, CMainWindowDriver& window, bool bServerMode) {
    if (bServerMode) {
        CLoopbackPeer peer;
        EXPECT_TRUE(peer.Connect(window.Listen(), 4096));
        EXPECT_TRUE(PumpUntil([&] { return window.Peers().size() == 1; }));
        return peer;
    }
    CLoopbackListener far;
    window.Connect(far.Port());
    EXPECT_NE(dlg.m_pClient, nullptr);
    return far.Accept();
}

// The peer got the beginning of the text, not all of it, and then saw the
// connection end.
void ExpectCutShort(CLoopbackPeer& peer, const std::string& text) {
    const std::string received = peer.ReceiveExactly(text.size());
    EXPECT_GT(received.size(), 0u);
    EXPECT_LT(received.size(), text.size());
    EXPECT_EQ(text.compare(0, received.size(), received), 0);
    EXPECT_TRUE(peer.WaitForClose(1s));
}

class SendEndingCommand : public testing::TestWithParam<EndingRow> {};

TEST_P(SendEndingCommand, EndsTheSendAndRunsAtOnce) {
    const EndingRow& row = GetParam();
    CLoopbackPeer peer;
    const std::string text = SentBytes(LongText('e'));
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        peer = ConnectSilentPeer(dlg, window, row.bServerMode);
        ASSERT_TRUE(peer.IsOpen());
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), text);
        const std::string logBefore = window.Log();

        bool bGiven = false;
        SendWithTicks(
            window,
            [&](int nTick) {
                if (nTick == 1) {
                    bGiven = true;
                    row.give(dlg);
                }
            },
            5s, [&] { peer.Reset(); });

        EXPECT_TRUE(bGiven);
        EXPECT_TRUE(PumpUntil([&] { return row.hasRun(dlg, window); }));
        EXPECT_EQ(window.Log(), logBefore);
        if (!row.bClosesWindow)
            ExpectCutShort(peer, text);
    });
    if (row.bClosesWindow)
        ExpectCutShort(peer, text);
}

// Fault: Send clicked again during a stuck send was held, and ran before a
// Shutdown clicked after it, starting a new endless wait: it took one
// Shutdown more than there were held Sends.
TEST(SendEndingCommands, AnEndingCommandRunsBeforeTheSendsHeldBeforeIt) {
    CLoopbackPeer peer;
    const std::string text = SentBytes(LongText('s'));
    WithMainWindow([&](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        peer = ConnectSilentPeer(dlg, window, true);
        ASSERT_TRUE(peer.IsOpen());
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), text);
        SendWithTicks(
            window,
            [&](int nTick) {
                if (nTick == 1 || nTick == 2)
                    PressButton(dlg, IDC_SEND);
                if (nTick == 4)
                    PressButton(dlg, IDC_SHUTDOWN);
            },
            5s, [&] { peer.Reset(); });
        EXPECT_TRUE(PumpUntil([&] { return !dlg.m_pListener && window.Peers().isEmpty(); }, 5s));
        ExpectCutShort(peer, text);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendEndingCommand,
    testing::Values(
        EndingRow{"ShutdownInServerMode", true,
                  [](CMainDlg& dlg) { PressButton(dlg, IDC_SHUTDOWN); },
                  [](CMainDlg& dlg, const CMainWindowDriver& window) {
                      return !dlg.m_pListener && window.Peers().isEmpty();
                  },
                  false},
        EndingRow{"ShutdownInClientMode", false,
                  [](CMainDlg& dlg) { PressButton(dlg, IDC_SHUTDOWN); },
                  [](CMainDlg& dlg, const CMainWindowDriver& window) {
                      return !dlg.m_pClient && window.Peers().isEmpty();
                  },
                  false},
        EndingRow{"ClientModeFromServerMode", true,
                  [](CMainDlg& dlg) { ClickButton(dlg, IDC_CLIENT); },
                  [](CMainDlg& dlg, const CMainWindowDriver&) {
                      return !dlg.m_bServerMode && !dlg.m_pListener;
                  },
                  false},
        EndingRow{"ServerModeFromClientMode", false,
                  [](CMainDlg& dlg) { ClickButton(dlg, IDC_SERVER); },
                  [](CMainDlg& dlg, const CMainWindowDriver&) {
                      return dlg.m_bServerMode && !dlg.m_pClient;
                  },
                  false},
        // The listener stays; only the peer being sent to goes.
        EndingRow{"CloseConnectionOfThePeerInServerMode", true,
                  [](CMainDlg& dlg) { PressButton(dlg, IDC_CLOSE_CONNECTION); },
                  [](CMainDlg& dlg, const CMainWindowDriver& window) {
                      return dlg.m_pListener && window.Peers().isEmpty();
                  },
                  false},
        EndingRow{"CloseConnectionInClientMode", false,
                  [](CMainDlg& dlg) { PressButton(dlg, IDC_CLOSE_CONNECTION); },
                  [](CMainDlg& dlg, const CMainWindowDriver& window) {
                      return !dlg.m_pClient && window.Peers().isEmpty();
                  },
                  false},
        EndingRow{"CloseBoxInServerMode", true, [](CMainDlg& dlg) { dlg.GetWidget()->close(); },
                  WindowClosed, true},
        EndingRow{"CloseBoxInClientMode", false, [](CMainDlg& dlg) { dlg.GetWidget()->close(); },
                  WindowClosed, true},
        // Where a person's key goes after clicking Send: the Send button.
        EndingRow{"EscapeInServerMode", true,
                  [](CMainDlg& dlg) {
                      QTest::keyClick(dlg.GetDlgItem(IDC_SEND)->GetWidget(), Qt::Key_Escape);
                  },
                  WindowClosed, true},
        // The same commands as a display server brings them: queued
        // input, which the wait's own loop meets.
        EndingRow{
            "ShutdownClickedOnTheScreen", true,
            [](CMainDlg& dlg) { WindowSystemClick(dlg.GetDlgItem(IDC_SHUTDOWN)->GetWidget()); },
            [](CMainDlg& dlg, const CMainWindowDriver& window) {
                return !dlg.m_pListener && window.Peers().isEmpty();
            },
            false},
        EndingRow{"EscapePressedOnTheScreen", false,
                  [](CMainDlg& dlg) { WindowSystemKey(dlg.GetWidget(), Qt::Key_Escape); },
                  WindowClosed, true},
        EndingRow{"CloseBoxOnTheScreen", true,
                  [](CMainDlg& dlg) { WindowSystemClose(dlg.GetWidget()); }, WindowClosed, true}),
    [](const testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.pszName); });

} // namespace
