// The client connection against test peers on 127.0.0.1 and a recording window.

#include "net/ClientSocket.h"
#include "format/HexDump.h"
#include "net/ListenSocket.h"
#include "platform/socket/LastError.h"
#include "tests/net/support/RecordingWindow.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace {

// The system's resolver rejects this name itself, without asking any server.
constexpr char kUnresolvable[] = "no such host!";

// Gives each test a bound but unconnected client, a listener to connect it to and a window that
// records its events. The client is a raw pointer because some tests must destroy it in the middle
// of an event.
class ClientSocketTest : public testing::Test {
protected:
    void SetUp() override {
        client = new CClientSocket;
        client->SetOwnerWindow(window.GetSafeHwnd());
        ASSERT_TRUE(client->Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
    }
    // The client goes before the window and the listener, which are members and outlive this call.
    void TearDown() override { DeleteClient(); }

    // May run twice: a test can call it from an event, and TearDown then finds a null pointer and
    // does nothing.
    void DeleteClient() {
        if (client) {
            client->Close();
            delete client;
            client = nullptr;
        }
    }

    // Connects the client to the test listener and returns the accepted far end.
    CLoopbackPeer ConnectedPeer() {
        // Connect can finish before Accept is called, because the system completes the handshake
        // for a listening socket. One thread is therefore enough for both ends.
        EXPECT_TRUE(client->Connect("127.0.0.1", far.Port()));
        return far.Accept();
    }

    CRecordingWindow window;
    CLoopbackListener far;
    CClientSocket* client = nullptr;
};

} // namespace

TEST_F(ClientSocketTest, AWaitedConnectSucceedsWithoutAConnectedEvent) {
    CLoopbackPeer peer = ConnectedPeer();
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(peer.Send("x"));
    // The byte's event shows that events do reach the window, so the zero count below means more
    // than that nothing was delivered.
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_DATA) == 1; }));
    EXPECT_EQ(window.Count(EVENT_CONNECTED), 0u);
    EXPECT_EQ(window.events[0].message, WM_CLIENT_EVENT);
}

TEST_F(ClientSocketTest, ConnectFailsWithTheReasonAsTheLastError) {
    CUnusedPort nobody;
    // The third port would wrap round to the open listener if it were cut to sixteen bits: 40000 +
    // 65536 = 105536, which is 40000 again. The connect would then succeed instead of failing with
    // WSAEINVAL.
    const struct {
        const char* address;
        UINT port;
        int error;
    } cases[] = {
        {"127.0.0.1", nobody.Port(), WSAECONNREFUSED},
        {kUnresolvable, far.Port(), WSAEINVAL},
        {"127.0.0.1", far.Port() + 65536, WSAEINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        // A new socket for each case, so that no failure can colour the next one.
        CClientSocket socket;
        socket.SetOwnerWindow(window.GetSafeHwnd());
        ASSERT_TRUE(socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        EXPECT_FALSE(socket.Connect(c.address, c.port));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(window.events.empty());
}

TEST_F(ClientSocketTest, AnUnresolvableNameLeavesTheSocketAsItWas) {
    EXPECT_FALSE(client->Connect(kUnresolvable, far.Port()));
    EXPECT_EQ(GetLastError(), WSAEINVAL);
    // The same client connects without another Create, so the failed lookup has neither closed nor
    // used up its socket.
    EXPECT_TRUE(ConnectedPeer().IsOpen());
}

TEST_F(ClientSocketTest, ConnectsToAHostName) {
    EXPECT_TRUE(client->Connect("localhost", far.Port()));
    EXPECT_TRUE(far.Accept().IsOpen());
}

TEST_F(ClientSocketTest, ASocketThatCouldNotBindFailsToConnectAsNotASocket) {
    CClientSocket socket;
    // Binding only: nothing is ever sent to this documentation address.
    EXPECT_FALSE(socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "192.0.2.1"));
    EXPECT_EQ(GetLastError(), WSAEADDRNOTAVAIL);
    EXPECT_FALSE(socket.Connect("127.0.0.1", far.Port()));
    EXPECT_EQ(GetLastError(), WSAENOTSOCK);
    // The name is judged before the socket: with both bad, the error is the name's WSAEINVAL and
    // not WSAENOTSOCK.
    EXPECT_FALSE(socket.Connect(kUnresolvable, far.Port()));
    EXPECT_EQ(GetLastError(), WSAEINVAL);
}

TEST_F(ClientSocketTest, SendHandsOverEveryByteOrNone) {
    CLoopbackPeer peer = ConnectedPeer();
    EXPECT_EQ(client->Send("", 0), 0);
    EXPECT_EQ(client->Send("abc\r\n", 5), 5);
    EXPECT_EQ(peer.ReceiveExactly(5), "abc\r\n");
}

TEST_F(ClientSocketTest, ALongSendHoldsOtherSocketsEventsUntilItReturns) {
    // A listener in the same program gets a peer and its bytes while the
    // client waits for a slow reader: its events come after the send, in order.
    CRecordingWindow serverWindow;
    CListenSocket listener;
    // Port 0 lets the system choose a free one, which GetSockName reads back below.
    listener.SetParams(serverWindow.GetSafeHwnd(), "127.0.0.1", 0);
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen(5));
    CString address;
    UINT listenPort = 0;
    listener.GetSockName(address, listenPort);

    ASSERT_TRUE(client->Connect("127.0.0.1", far.Port()));
    CLoopbackPeer reader = far.Accept();
    const std::string payload(1 << 20, 'q');
    std::string received;
    CLoopbackPeer visitor;
    // A thread of its own, because Send keeps this one until the payload is taken. The visitor
    // connects and sends before the first read, so that its events fall due while the client may
    // still be waiting.
    std::thread slow([&] {
        visitor.Connect(listenPort);
        visitor.Send("hi");
        received = reader.ReceiveExactly(payload.size());
    });
    const int sent = client->Send(payload.data(), static_cast<int>(payload.size()));
    // Counted before anything is pumped, so an event here could only have been delivered from
    // inside Send.
    const std::size_t eventsDuringSend = serverWindow.events.size();
    slow.join();

    EXPECT_EQ(sent, static_cast<int>(payload.size()));
    EXPECT_EQ(received, payload);
    EXPECT_EQ(eventsDuringSend, 0u);
    // The listener reports one read as two data events, the dump and then a header line; with the
    // connected event first, the dump is events[1].
    ASSERT_TRUE(PumpUntil([&] { return serverWindow.Count(EVENT_DATA) == 2; }));
    EXPECT_EQ(serverWindow.events[0].code, EVENT_CONNECTED);
    EXPECT_EQ(serverWindow.events[1].text,
              HexDump(reinterpret_cast<const unsigned char*>("hi"), 2).GetString());
}

TEST_F(ClientSocketTest, BytesThenCloseGiveTheDumpThenTheClosedEvent) {
    CLoopbackPeer peer = ConnectedPeer();
    // The client names its far end, so the port is the listener's and not its own.
    const std::string name = "127.0.0.1-" + std::to_string(far.Port());
    ASSERT_TRUE(peer.Send("abc"));
    peer.Close();
    // The window ends the connection inside its closed event, as the main
    // window does.
    window.onEvent = [&](const RecordedEvent& e) {
        // Deletes the socket while its own notification is still on the stack, so the socket must
        // not touch its members once the window returns from this event.
        if (e.code == EVENT_CLOSED)
            DeleteClient();
    };
    ASSERT_TRUE(PumpUntil([&] { return client == nullptr; }));

    // Two events in all: unlike the listener, the client sends no header line after the dump.
    ASSERT_EQ(window.events.size(), 2u);
    EXPECT_EQ(window.events[0].code, EVENT_DATA);
    EXPECT_EQ(window.events[0].text,
              HexDump(reinterpret_cast<const unsigned char*>("abc"), 3).GetString());
    EXPECT_EQ(window.events[1].code, EVENT_CLOSED);
    EXPECT_EQ(window.events[1].text, name);
}

TEST_F(ClientSocketTest, AResetPeerStillEndsTheConnectionWithAnEmptyName) {
    CLoopbackPeer peer = ConnectedPeer();
    peer.Reset();
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CLOSED) == 1; }));
    // After a reset the name comes as an empty string and not as a null pointer; the window tells
    // the two apart by bNullText.
    EXPECT_EQ(window.events.back().text, "");
    EXPECT_FALSE(window.events.back().bNullText);
}

TEST_F(ClientSocketTest, APeerResetDuringASendIsReportedAfterTheSend) {
    CLoopbackPeer peer = ConnectedPeer();
    // The peer takes 64 KB of these 4 MB and then resets, so the send is cut off with most of its
    // bytes unread.
    const std::string payload(4 << 20, 'r');
    // This name hides the fixture's listener for the rest of the test.
    std::thread far([&] {
        peer.ReceiveExactly(64 * 1024);
        peer.Reset();
    });
    const int sent = client->Send(payload.data(), static_cast<int>(payload.size()));
    const std::size_t eventsDuringSend = window.events.size();
    far.join();

    // A send cut off halfway returns SOCKET_ERROR, not the count of bytes that had already gone
    // out.
    EXPECT_EQ(sent, SOCKET_ERROR);
    // The close is held back during the send and reaches the window only through the pumping
    // below.
    EXPECT_EQ(eventsDuringSend, 0u);
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CLOSED) == 1; }));
}
