// Server mode end to end: the real window listening on 127.0.0.1, real peers.

#include "format/HexDump.h"
#include "net/ListenSocket.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Uses the program's own HexDump, so the log checks don't repeat its layout; the exact layout is
// spelled out once, for "abc".
std::string Dump(const std::string& bytes) {
    return HexDump(reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<UINT>(bytes.size()))
        .GetString();
}

// The peer's local port is the far port as the window sees it, so it tells apart peers that all
// come from the same address.
std::string Detected(const CLoopbackPeer& peer) {
    return "Time:T - New Connection Detected: " + LoopbackName(peer.LocalPort()) + "\r\n";
}

// Takes the name, not the peer, so that a test can note it while the peer is still open.
std::string Closed(const std::string& name) {
    return "Time:T - Connection Closed: " + name + "\r\n";
}

// The order of the arguments is the order expected in the list. Pointers let the peers be named
// without copying them.
QStringList Names(std::initializer_list<const CLoopbackPeer*> peers) {
    QStringList names;
    for (const CLoopbackPeer* peer : peers)
        names << QString::fromStdString(LoopbackName(peer->LocalPort()));
    return names;
}

} // namespace

// The two orders are opposite: the list puts the oldest peer first, while the log puts the newest
// entry on top, so b's line comes before a's.
TEST(ServerMode, ListsPeersInOrderWithTheOldestSelected) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer a = window.Join(port);
        CLoopbackPeer b = window.Join(port);

        EXPECT_EQ(window.Peers(), Names({&a, &b}));
        EXPECT_EQ(window.SelectedPeer(), 0);
        EXPECT_EQ(window.Log(), Detected(b) + Detected(a));
        // The text on screen must match the log the dialog keeps.
        EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));
    });
}

// The new entry is a header, an empty line, the dump and another empty line, all placed above the
// older "Detected" line.
TEST(ServerMode, ShowsDataUnderItsHeaderWithEmptyLinesAround) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer peer = window.Join(port);
        ASSERT_TRUE(peer.Send("abc"));
        // rfind with position 0 asks whether the log begins with this text, which works because
        // new entries go on top.
        ASSERT_TRUE(PumpUntil([&] { return window.Log().rfind("Time:T - Received", 0) == 0; }));

        EXPECT_EQ(window.Log(),
                  "Time:T - Received Data From Connection: " + LoopbackName(peer.LocalPort()) +
                      "\r\n\r\n" + Dump("abc") + "\r\n" + Detected(peer));
        // The three bytes take 9 characters after the 6 of "0000: ", and 75 spaces fill the rest,
        // so the text column starts after 90 characters.
        EXPECT_EQ(Dump("abc"), "0000: 61 62 63 " + std::string(75, ' ') + "abc\r\n");
        EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));
    });
}

TEST(ServerMode, APeerThatLeavesIsDroppedAndTheFirstItemSelected) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer a = window.Join(port);
        CLoopbackPeer b = window.Join(port);
        CLoopbackPeer c = window.Join(port);
        const std::string before = window.Log();

        // The selected first peer leaves.
        const std::string nameA = LoopbackName(a.LocalPort());
        // The name was noted before this, while the socket was open, as the log line expected
        // below needs it.
        a.Close();
        ASSERT_TRUE(PumpUntil([&] { return window.Peers().size() == 2; }));
        EXPECT_EQ(window.Peers(), Names({&b, &c}));
        EXPECT_EQ(window.SelectedPeer(), 0);
        EXPECT_EQ(window.Log(), Closed(nameA) + "\r\n" + before);

        // A middle peer leaves while the last is selected.
        window.SelectPeer(1);
        // The list is now b and c, so index 1 is c. Once b goes, c moves up to index 0 and is the
        // selected item there.
        b.Close();
        ASSERT_TRUE(PumpUntil([&] { return window.Peers().size() == 1; }));
        EXPECT_EQ(window.Peers(), Names({&c}));
        EXPECT_EQ(window.SelectedPeer(), 0);
    });
}

// Both commands must reach b, the second item, and leave a alone, which shows that they follow the
// selection and not the first peer.
TEST(ServerMode, SendAndCloseConnectionActOnTheSelectedPeer) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        const unsigned port = window.Listen();
        CLoopbackPeer a = window.Join(port);
        CLoopbackPeer b = window.Join(port);
        const std::string log = window.Log();

        window.SelectPeer(1);
        window.TypeSend(QStringLiteral("hello\nworld"));
        window.Click(IDC_SEND);
        // The typed break goes out as CR LF under the default choices, so 11 characters become 5 +
        // 2 + 5 = 12 bytes.
        EXPECT_EQ(b.ReceiveExactly(12), "hello\r\nworld");

        window.Click(IDC_CLOSE_CONNECTION);
        EXPECT_TRUE(b.WaitForClose());
        EXPECT_EQ(window.Peers(), Names({&a}));
        // A connection closed from this side adds no line to the log, unlike one that the peer
        // ends.
        EXPECT_EQ(window.Log(), log);
        // The listener must have let go of the connection too, not just the list of its name.
        EXPECT_EQ(dlg.m_pListener->FindByName(LoopbackName(b.LocalPort()).c_str()), nullptr);
        // A zero wait asks whether a is closed already, without holding up the test.
        EXPECT_FALSE(a.WaitForClose(std::chrono::milliseconds(0)));
    });
}

// A second Listen ends the connections of the first but leaves their names in the list, ahead of
// the new ones. Such a name must be harmless to Send and can be removed with Close Connection.
TEST(ServerMode, ASecondListenKeepsOldNamesThatNoLongerReachAnyone) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackPeer old = window.Join(window.Listen());
        const unsigned port = window.Listen();
        EXPECT_TRUE(old.WaitForClose());
        CLoopbackPeer fresh = window.Join(port);
        EXPECT_EQ(window.Peers(), Names({&old, &fresh}));

        // The old name is selected: Send reaches nobody, Close Connection
        // only removes the name.
        window.TypeSend(QStringLiteral("x"));
        window.Click(IDC_SEND);
        window.Click(IDC_CLOSE_CONNECTION);
        EXPECT_EQ(window.Peers(), Names({&fresh}));
        ASSERT_TRUE(fresh.Send("!"));
        // "!" is byte 21 in hex. Its dump in the log shows that the new peer is still connected
        // after the two commands given on the old name.
        ASSERT_TRUE(PumpUntil([&] { return window.Log().find("0000: 21") != std::string::npos; }));
        EXPECT_FALSE(fresh.WaitForClose(std::chrono::milliseconds(0)));
    });
}

// The Server button is clicked while the window is in server mode already, and is expected to do
// the same as Shutdown.
TEST(ServerMode, ShutdownAndTheServerButtonCloseEverythingAndKeepTheLog) {
    for (const int nButton : {IDC_SHUTDOWN, IDC_SERVER}) {
        SCOPED_TRACE(nButton);
        WithMainWindow([nButton](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            const unsigned port = window.Listen();
            CLoopbackPeer a = window.Join(port);
            CLoopbackPeer b = window.Join(port);
            const std::string log = window.Log();

            window.Click(nButton);
            EXPECT_TRUE(a.WaitForClose());
            EXPECT_TRUE(b.WaitForClose());
            EXPECT_TRUE(window.Peers().isEmpty());
            EXPECT_EQ(dlg.m_pListener, nullptr);
            // Shutdown ends the listening, not the mode, so the window is ready for another
            // Listen.
            EXPECT_TRUE(dlg.m_bServerMode);
            EXPECT_EQ(window.Log(), log);
            CLoopbackPeer late;
            // The port must refuse new connections, which shows that the listening socket itself
            // is closed and not just forgotten by the dialog.
            EXPECT_FALSE(late.Connect(port));
        });
    }
}

// Fault: after Shutdown or a second Listen, listening again on the same port
// failed while the connections just closed were still held by the system.
TEST(ServerMode, ListensAgainAtOnceOnTheSamePort) {
    // With IDC_SHUTDOWN the connections are closed by a click of their own before listening again;
    // with IDC_LISTEN the one click has to do both.
    for (const int nButton : {IDC_SHUTDOWN, IDC_LISTEN}) {
        SCOPED_TRACE(nButton);
        WithMainWindow([nButton](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            // True when there is a listener, its address can be read and it is bound to this very
            // port, so a listener on some other port doesn't pass.
            const auto listensOn = [&dlg](unsigned port) {
                CString address;
                UINT bound = 0;
                return dlg.m_pListener && dlg.m_pListener->GetSockName(address, bound) &&
                       bound == port;
            };
            const unsigned port = window.Listen();
            CLoopbackPeer first = window.Join(port);

            // Our side closes first, so its end of the connection stays bound.
            if (nButton == IDC_SHUTDOWN)
                window.Click(IDC_SHUTDOWN);
            // The port is typed in again so that the click asks for the very one just used.
            window.TypePort(port);
            window.Click(IDC_LISTEN);
            // Stops here on failure, since the peers joined further down need the listener.
            ASSERT_TRUE(listensOn(port));
            EXPECT_TRUE(first.WaitForClose());
            first.Close();
            CLoopbackPeer second = window.Join(port);

            // Once more, with the closed connections finished on both sides.
            window.Click(IDC_LISTEN);
            // This time first has been closed from both ends, while second is still open and is
            // closed by the click.
            ASSERT_TRUE(listensOn(port));
            EXPECT_TRUE(second.WaitForClose());
            CLoopbackPeer third = window.Join(port);
            // Looks for the new name instead of comparing the whole list, because a repeated
            // Listen leaves the earlier names in it.
            EXPECT_TRUE(
                window.Peers().contains(QString::fromStdString(LoopbackName(third.LocalPort()))));
        });
    }
}
