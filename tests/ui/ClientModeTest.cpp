// Client mode end to end: the real window connecting over 127.0.0.1.

#include "format/HexDump.h"
#include "net/ClientSocket.h"
#include "platform/socket/LastError.h"
#include "platform/text/SystemMessage.h"
#include "res/resource.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"
#include "tests/ui/support/MainWindowDriver.h"
#include "tests/ui/support/ModalDriver.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The log puts new entries on top, so expected logs are built by joining these pieces newest
// first.
std::string Established(const std::string& name) {
    return "Time:T - New Connection Established: " + name + "\r\n";
}

std::string DataHeader(const std::string& name) {
    return "Time:T - Received Data From Connection: " + name + "\r\n";
}

// The expected dump comes from HexDump itself, so comparisons with it check where a dump stands in
// the log, not its layout.
std::string Dump(const std::string& bytes) {
    return HexDump(reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<UINT>(bytes.size()))
        .GetString();
}

} // namespace

TEST(ClientMode, ConnectsAndShowsDataDirectlyUnderItsHeader) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        ASSERT_TRUE(peer.IsOpen());
        const std::string name = LoopbackName(far.Port());
        EXPECT_NE(dlg.m_pClient, nullptr);
        EXPECT_EQ(window.Peers(), QStringList{QString::fromStdString(name)});
        EXPECT_EQ(window.Log(), Established(name));
        EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));

        ASSERT_TRUE(peer.Send("abc"));
        // The bytes reach the window through the event loop, so pump until the log differs from
        // the single line it held.
        ASSERT_TRUE(PumpUntil([&] { return window.Log() != Established(name); }));
        EXPECT_EQ(window.Log(), DataHeader(name) + Dump("abc") + "\r\n" + Established(name));
        EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));
    });
}

TEST(ClientMode, AFailedConnectShowsTheSystemsTextAndKeepsTheList) {
    CUnusedPort nobody;
    const struct {
        const char* host;
        unsigned port;
        int error;
    } cases[] = {
        {"127.0.0.1", nobody.Port(), WSAECONNREFUSED},
        // The system's resolver rejects this name without asking any server.
        {"no such host!", nobody.Port(), WSAEINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        WithMainWindow([&c](CMainDlg& dlg) {
            CMainWindowDriver window(dlg);
            CLoopbackListener far;
            // A first connection gives the window a log line and a list entry that the failed
            // connect must leave in place.
            window.Connect(far.Port());
            const std::string log = window.Log();
            const QStringList peers = window.Peers();

            window.Connect(c.port, QString::fromLatin1(c.host));
            EXPECT_EQ(window.Log(),
                      std::string(FormatSystemMessage(c.error).GetString()) + "\r\n" + log);
            // The failed connect also costs the window its earlier connection, though that one's
            // name stays listed.
            EXPECT_EQ(dlg.m_pClient, nullptr);
            EXPECT_EQ(window.Peers(), peers);
            EXPECT_EQ(window.ShownLog(), std::string(dlg.m_strReceive.View()));
        });
    }
}

TEST(ClientMode, ASecondConnectClosesTheFirstAndNamesItsOwnPeer) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener first, second;
        window.Connect(first.Port());
        CLoopbackPeer firstPeer = first.Accept();
        window.Connect(second.Port(), QStringLiteral("localhost"));
        CLoopbackPeer secondPeer = second.Accept();
        // The name keeps the host as it was given, not the address it resolves to.
        const std::string secondName = "localhost-" + std::to_string(second.Port());

        EXPECT_TRUE(firstPeer.WaitForClose());
        // Unlike a close by the peer, being replaced leaves the first name in the list, and the
        // selection stays on it.
        EXPECT_EQ(window.Peers(), (QStringList{QString::fromStdString(LoopbackName(first.Port())),
                                               QString::fromStdString(secondName)}));
        EXPECT_EQ(window.SelectedPeer(), 0);

        // The old name is selected, but the lines name the open connection.
        ASSERT_TRUE(secondPeer.Send("z"));
        ASSERT_TRUE(PumpUntil([&] { return window.Log().find("0000: 7A") != std::string::npos; }));
        // rfind from position 0 can match at the start alone, so this checks that the newest entry
        // is the header with the second name.
        EXPECT_EQ(window.Log().rfind(DataHeader(secondName), 0), 0u) << window.Log();
        secondPeer.Close();
        ASSERT_TRUE(PumpUntil([&] { return dlg.m_pClient == nullptr; }));
        EXPECT_EQ(window.Log().rfind("Time:T - Connection Closed: " + secondName + "\r\n", 0), 0u)
            << window.Log();
    });
}

TEST(ClientMode, ThePeersCloseEndsTheConnectionAndANewConnectWorks) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        const std::string name = LoopbackName(far.Port());
        // Accept returns a temporary peer, closed at once, so the window sees the stream end
        // without having received data.
        far.Accept().Close();
        ASSERT_TRUE(PumpUntil([&] { return dlg.m_pClient == nullptr; }));

        EXPECT_EQ(window.Log(), "Time:T - Connection Closed: " + name + "\r\n" + Established(name));
        EXPECT_TRUE(window.Peers().isEmpty());
        EXPECT_FALSE(dlg.m_bServerMode);

        // The click alone must open a new connection to the same listener, which still listens
        // after the first one ended.
        window.Click(IDC_LISTEN);
        EXPECT_TRUE(far.Accept().IsOpen());
        EXPECT_NE(dlg.m_pClient, nullptr);
    });
}

TEST(ClientMode, SendGoesToTheConnectionWhateverIsSelected) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        // No peer is selected from here on, so the text must find the connection without the list.
        window.SelectPeer(-1);
        window.TypeSend(QStringLiteral("ping"));
        window.Click(IDC_SEND);
        // Four bytes are taken; had the window sent a terminator after ping, it would stay in the
        // socket and fail the read of ! below.
        EXPECT_EQ(peer.ReceiveExactly(4), "ping");

        // An empty send box sends nothing; the connection is still there.
        window.TypeSend(QString());
        window.Click(IDC_SEND);
        // TCP keeps order, so anything the empty send had put out would arrive before this ! and
        // be read in its place.
        window.TypeSend(QStringLiteral("!"));
        window.Click(IDC_SEND);
        EXPECT_EQ(peer.ReceiveExactly(1), "!");
    });
}

TEST(ClientMode, CloseConnectionEndsTheConnectionAndDeletesTheSelectedItem) {
    WithMainWindow([](CMainDlg& dlg) {
        CMainWindowDriver window(dlg);
        CLoopbackListener far;
        window.Connect(far.Port());
        CLoopbackPeer peer = far.Accept();
        // Kept for comparison, because closing from this side writes no line, unlike a close by
        // the peer.
        const std::string log = window.Log();

        window.Click(IDC_CLOSE_CONNECTION);
        EXPECT_TRUE(peer.WaitForClose());
        EXPECT_EQ(dlg.m_pClient, nullptr);
        EXPECT_TRUE(window.Peers().isEmpty());
        EXPECT_EQ(window.Log(), log);
    });
}
