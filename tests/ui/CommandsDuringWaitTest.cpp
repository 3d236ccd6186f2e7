// Commands that arrive while a Send waits for room and do not end the
// connection being sent on: they are held until the whole text is sent, then
// run in their order of arrival.

#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"
#include "tests/ui/support/WaitingSend.h"
#include "tests/ui/support/WindowSystemInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

QAbstractButton* Button(CMainDlg& dlg, int nID) {
    return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nID)->GetWidget());
}

unsigned ListeningPort(const CMainDlg& dlg) {
    CString address;
    UINT port = 0;
    if (dlg.m_pListener)
        dlg.m_pListener->GetSockName(address, port);
    return port;
}

// Server mode with two peers: the one sent to, which reads only when the test
// lets it, and another one.
struct CTwoPeers {
    unsigned nPort = 0;
    CLoopbackPeer sentTo;
    CLoopbackPeer other;
    QString strSentTo;
    QString strOther;
};

struct HeldRow {
    const char* pszName;
    // Gives the command during the wait, the way a person does.
    std::function<void(CMainDlg&, CMainWindowDriver&, const CTwoPeers&)> give;
    // The button whose click is the command.
    int nButton;
    // What the command does once it runs: false while it is held.
    std::function<bool(CMainDlg&, const CMainWindowDriver&, const CTwoPeers&)> hasRun;
};

void PrintTo(const HeldRow& row, std::ostream* os) {
    *os << row.pszName;
}

class SendKeepingCommand : public testing::TestWithParam<HeldRow> {};

TEST_P(SendKeepingCommand, WaitsUntilTheWholeTextIsSent) {
    const HeldRow& row = GetParam();
    WithMainWindow([&row](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CTwoPeers peers;
        peers.nPort = window.Listen();
        ASSERT_TRUE(peers.sentTo.Connect(peers.nPort, 4096));
        ASSERT_TRUE(PumpUntil([&] { return window.Peers().size() == 1; }));
        peers.other = window.Join(peers.nPort);
        peers.strSentTo = QString::fromStdString(LoopbackName(peers.sentTo.LocalPort()));
        peers.strOther = QString::fromStdString(LoopbackName(peers.other.LocalPort()));
        window.SelectPeer(static_cast<int>(window.Peers().indexOf(peers.strSentTo)));
        const std::string text = SentBytes(LongText('h'));
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), text);

        int nClickedAt = 0;
        int nTicks = 0;
        const QObject scope;
        QObject::connect(Button(dlg, row.nButton), &QAbstractButton::clicked, &scope,
                         [&] { nClickedAt = nTicks; });
        bool bHeldInWait = false;
        CBackgroundReader reader;
        SendWithTicks(
            window,
            [&](int nTick) {
                nTicks = nTick;
                if (nTick == 1)
                    row.give(dlg, window, peers);
                // A few passes after the command came, the send still waits
                // and the command has not run; then the peer reads.
                if (nClickedAt > 0 && nTick == nClickedAt + 3) {
                    bHeldInWait = !row.hasRun(dlg, window, peers);
                    reader.Start(peers.sentTo, text.size());
                }
            },
            8s, [&] { peers.sentTo.Reset(); });

        EXPECT_GT(nClickedAt, 0);
        EXPECT_TRUE(bHeldInWait);
        EXPECT_TRUE(reader.Received() == text);
        EXPECT_TRUE(PumpUntil([&] { return row.hasRun(dlg, window, peers); }));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendKeepingCommand,
    testing::Values(
        // Listen again replaces the listener, on a new port as the port box's
        // 0 asks.
        HeldRow{"Listen",
                [](CMainDlg& dlg, CMainWindowDriver&, const CTwoPeers&) {
                    PressButton(dlg, IDC_LISTEN);
                },
                IDC_LISTEN,
                [](CMainDlg& dlg, const CMainWindowDriver&, const CTwoPeers& peers) {
                    return dlg.m_pListener && ListeningPort(dlg) != peers.nPort;
                }},
        // The radio button of the mode the window is in shuts down.
        HeldRow{"ServerModeInServerMode",
                [](CMainDlg& dlg, CMainWindowDriver&, const CTwoPeers&) {
                    ClickButton(dlg, IDC_SERVER);
                },
                IDC_SERVER,
                [](CMainDlg& dlg, const CMainWindowDriver&, const CTwoPeers&) {
                    return !dlg.m_pListener;
                }},
        HeldRow{"CloseConnectionOfAnotherPeer",
                [](CMainDlg& dlg, CMainWindowDriver& window, const CTwoPeers& peers) {
                    window.SelectPeer(static_cast<int>(window.Peers().indexOf(peers.strOther)));
                    PressButton(dlg, IDC_CLOSE_CONNECTION);
                },
                IDC_CLOSE_CONNECTION,
                [](CMainDlg&, const CMainWindowDriver& window, const CTwoPeers& peers) {
                    return window.Peers() == QStringList{peers.strSentTo};
                }}),
    [](const testing::TestParamInfo<HeldRow>& info) { return std::string(info.param.pszName); });

// Fault: Send pressed again while a Send waited sent the first text only in
// part, then the second, and left the window without input for good.
TEST(CommandsDuringWait, ASecondSendFollowsTheWholeFirstText) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        ASSERT_TRUE(peer.IsOpen());
        const QString first = LongText('1');
        const QString second = LongText('2');
        ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), SentBytes(first));
        const std::string expected = SentBytes(first) + SentBytes(second);

        // The tick at which Send was clicked during the first send's wait.
        int nClickedAt = 0;
        int nTicks = 0;
        const QObject scope;
        QObject::connect(Button(dlg, IDC_SEND), &QAbstractButton::clicked, &scope,
                         [&] { nClickedAt = nTicks; });
        bool bReading = false;
        CBackgroundReader reader;
        SendWithTicks(
            window,
            [&](int nTick) {
                nTicks = nTick;
                if (nTick == 1) {
                    ReplaceBoxText(BoxOf(dlg, IDC_SEND_TEXT), SentBytes(second));
                    PressButton(dlg, IDC_SEND);
                }
                if (nClickedAt > 0 && nTick == nClickedAt + 3) {
                    bReading = true;
                    reader.Start(peer, expected.size());
                }
            },
            8s, [&] { peer.Reset(); });
        EXPECT_GT(nClickedAt, 0);
        // Else the held second send would wait for a reader for good.
        if (!bReading)
            peer.Reset();
        ASSERT_TRUE(bReading) << "the first send ended before the peer read";
        ASSERT_TRUE(PumpUntil([&] { return reader.Done(); }));
        EXPECT_TRUE(reader.Received() == expected);

        // Input works afterwards: typed text is sent on the next click.
        window.TypeSend(QStringLiteral("after"));
        window.Click(IDC_SEND);
        EXPECT_EQ(peer.ReceiveExactly(5), "after");
    });
}

// What a person types during the wait is kept and reaches its widget once
// the wait is over, in order; a click elsewhere than on a button is dropped
// (handed on later, each right-click opened its menu over whatever came
// since, one menu for each).
TEST(CommandsDuringWait, KeysTypedDuringAWaitArriveAfterItAndOtherClicksAreDropped) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        ASSERT_TRUE(peer.IsOpen());
        const std::string text = SentBytes(LongText('k'));
        CEditBox* pSendBox = BoxOf(dlg, IDC_SEND_TEXT);
        ReplaceBoxText(pSendBox, text);

        bool bKeptInWait = false;
        CBackgroundReader reader;
        SendWithTicks(
            window,
            [&](int nTick) {
                if (nTick == 1) {
                    pSendBox->setFocus();
                    pSendBox->SetSelection(0, 0);
                    WindowSystemKey(dlg.GetWidget(), Qt::Key_X, QStringLiteral("x"));
                    WindowSystemKey(dlg.GetWidget(), Qt::Key_Y, QStringLiteral("y"));
                    WindowSystemClick(BoxOf(dlg, IDC_RECEIVE), Qt::RightButton);
                }
                if (nTick == 4) {
                    bKeptInWait = BoxText(pSendBox).View() == text;
                    reader.Start(peer, text.size());
                }
            },
            8s, [&] { peer.Reset(); });
        EXPECT_TRUE(bKeptInWait);
        EXPECT_TRUE(reader.Received() == text);
        EXPECT_TRUE(PumpUntil([&] { return BoxText(pSendBox).View() == "xy" + text; }));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    });
}

} // namespace
