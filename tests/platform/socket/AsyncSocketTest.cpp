// The socket layer's notification rules, with real sockets on 127.0.0.1.

#include "platform/socket/LastError.h"
#include "platform/socket/NestedWait.h"
#include "platform/socket/Socket.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A connection that writes every notification it gets into a shared journal,
// as "<name>:<kind>", and runs an optional hook for each.
class CJournalSocket : public CSocket {
public:
    CJournalSocket(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}

    std::function<void(CJournalSocket&)> onReceive;
    std::function<void(CJournalSocket&)> onClose;
    std::function<void(CJournalSocket&)> onAccept;

    // Reads all that is pending into received.
    void ReadPending() {
        unsigned long pending = 0;
        ASSERT_TRUE(IOCtl(FIONREAD, &pending));
        std::string buffer(pending, '\0');
        const int n = Receive(buffer.data(), static_cast<int>(pending));
        if (n > 0)
            received.append(buffer, 0, static_cast<std::size_t>(n));
    }

    std::string received;

protected:
    void OnReceive(int) override {
        Note("read");
        if (onReceive)
            onReceive(*this);
        else
            ReadPending();
    }
    void OnSend(int) override { Note("write"); }
    void OnAccept(int) override {
        Note("accept");
        if (onAccept)
            onAccept(*this);
    }
    void OnConnect(int nError) override { Note(nError ? "connect-failed" : "connect"); }
    void OnClose(int) override {
        Note("close");
        if (onClose)
            onClose(*this);
    }

private:
    void Note(const char* kind) { m_journal.push_back(m_name + ":" + kind); }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

// A listening socket on 127.0.0.1 that accepts each connection into a new
// journal socket named after the order of arrival (c1, c2, ...).
class CTestServer : public CJournalSocket {
public:
    explicit CTestServer(std::vector<std::string>& journal) : CJournalSocket("server", journal) {
        EXPECT_TRUE(Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        EXPECT_TRUE(Listen());
        CString address;
        GetSockName(address, m_nPort);
        onAccept = [this, &journal](CJournalSocket&) {
            auto accepted = std::make_unique<CJournalSocket>(
                "c" + std::to_string(connections.size() + 1), journal);
            if (Accept(*accepted))
                connections.push_back(std::move(accepted));
        };
    }
    UINT Port() const { return m_nPort; }

    std::vector<std::unique_ptr<CJournalSocket>> connections;

private:
    UINT m_nPort = 0;
};

bool Contains(const std::vector<std::string>& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

} // namespace

TEST(AsyncSocket, DeliversDataBeforeTheCloseThatFollowsIt) {
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer peer;
    ASSERT_TRUE(peer.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 1; }));

    ASSERT_TRUE(peer.Send("abc"));
    peer.Close();
    ASSERT_TRUE(PumpUntil([&] { return Contains(journal, "c1:close"); }));

    EXPECT_EQ(journal, (std::vector<std::string>{"server:accept", "c1:read", "c1:close"}));
    EXPECT_EQ(server.connections[0]->received, "abc");
}

TEST(AsyncSocket, NotifiesReadAgainOnlyAfterTheProgramHasRead) {
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer quiet, busy;
    ASSERT_TRUE(quiet.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 1; }));
    ASSERT_TRUE(busy.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 2; }));

    CJournalSocket& first = *server.connections[0];
    first.onReceive = [](CJournalSocket&) {}; // reads nothing
    ASSERT_TRUE(quiet.Send("1"));
    ASSERT_TRUE(PumpUntil([&] { return Contains(journal, "c1:read"); }));
    ASSERT_TRUE(quiet.Send("2"));
    // The other connection's data shows that the loop has gone round since.
    ASSERT_TRUE(busy.Send("x"));
    ASSERT_TRUE(PumpUntil([&] { return Contains(journal, "c2:read"); }));
    ASSERT_TRUE(busy.Send("y"));
    ASSERT_TRUE(PumpUntil([&] { return server.connections[1]->received == "xy"; }));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c1:read"), 1);

    // Reading part of what is pending allows the next notification.
    char byte = 0;
    ASSERT_EQ(first.Receive(&byte, 1), 1);
    EXPECT_EQ(byte, '1');
    first.onReceive = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return first.received == "2"; }));
}

TEST(AsyncSocket, DropsQueuedNotificationsOfAClosedSocket) {
    // Both connections get data in the same pass of the loop; the handler of
    // the first deletes the second, whose read notification is then queued.
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer a, b;
    ASSERT_TRUE(a.Connect(server.Port()));
    ASSERT_TRUE(b.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 2; }));

    for (auto& connection : server.connections) {
        connection->onReceive = [&](CJournalSocket& self) {
            self.ReadPending();
            for (auto& other : server.connections)
                if (other && other.get() != &self)
                    other.reset();
        };
    }
    ASSERT_TRUE(a.Send("a"));
    ASSERT_TRUE(b.Send("b"));
    ASSERT_TRUE(
        PumpUntil([&] { return Contains(journal, "c1:read") || Contains(journal, "c2:read"); }));
    // The survivor still works, the deleted one is never called (the sanitizer
    // would catch a call into freed memory).
    CLoopbackPeer witness;
    ASSERT_TRUE(witness.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 3; }));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c1:read") +
                  std::count(journal.begin(), journal.end(), "c2:read"),
              1);
    CLoopbackPeer& deletedPeer = Contains(journal, "c1:read") ? b : a;
    EXPECT_TRUE(deletedPeer.WaitForClose());
}

TEST(AsyncSocket, AWaitHoldsOtherNotificationsAndReleasesThemInOrder) {
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer reader, first, second;
    ASSERT_TRUE(reader.Connect(server.Port(), 4096));
    ASSERT_TRUE(first.Connect(server.Port()));
    ASSERT_TRUE(second.Connect(server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 3; }));

    // Far more than the socket buffers hold: the send must wait for the reader.
    const std::string payload(4 << 20, 'p');
    std::atomic<std::size_t> readSoFar{0};
    std::thread far([&] {
        first.Send("1");
        // Half the payload can only be read after the sender's loop has gone
        // round many times, so the first byte was seen before the second.
        readSoFar += reader.ReceiveExactly(payload.size() / 2).size();
        second.Send("2");
        readSoFar += reader.ReceiveExactly(payload.size() - payload.size() / 2).size();
    });
    const int sent = server.connections[0]->Send(payload.data(), static_cast<int>(payload.size()));
    const std::vector<std::string> duringWait = journal;
    far.join();

    EXPECT_EQ(sent, static_cast<int>(payload.size()));
    EXPECT_EQ(readSoFar.load(), payload.size());
    EXPECT_EQ(duringWait,
              (std::vector<std::string>{"server:accept", "server:accept", "server:accept"}));
    ASSERT_TRUE(PumpUntil([&] { return Contains(journal, "c3:read"); }));
    // Held in order, and the write notification that ended the wait consumed.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + 3, journal.end()),
              (std::vector<std::string>{"c2:read", "c3:read"}));
}

TEST(AsyncSocket, APeerResetDuringASendFailsTheSendAndIsDeliveredAfterIt) {
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer peer;
    ASSERT_TRUE(peer.Connect(server.Port(), 4096));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 1; }));

    const std::string payload(4 << 20, 'p');
    std::thread far([&] {
        peer.ReceiveExactly(64 * 1024);
        peer.Reset();
    });
    const int sent = server.connections[0]->Send(payload.data(), static_cast<int>(payload.size()));
    const int error = GetLastError();
    far.join();

    EXPECT_EQ(sent, SOCKET_ERROR);
    EXPECT_TRUE(error == WSAECONNRESET || error == EPIPE) << error;
    ASSERT_TRUE(PumpUntil([&] { return Contains(journal, "c1:close"); }));
}

// A window command that ends the connection a send waits on ends the waits
// in progress early: the waiting call fails, and the socket is left as it was
// for the command to close.
TEST(AsyncSocket, EndingTheWaitsEarlyFailsTheWaitingSendAndLeavesTheSocketOpen) {
    std::vector<std::string> journal;
    CTestServer server(journal);
    CLoopbackPeer peer;
    ASSERT_TRUE(peer.Connect(server.Port(), 4096));
    ASSERT_TRUE(PumpUntil([&] { return server.connections.size() == 1; }));
    CJournalSocket& socket = *server.connections[0];

    // The peer never reads: the send waits until the timer, which can only
    // fire inside the wait, ends the waits.
    const QObject scope;
    const std::string payload(4 << 20, 'p');
    QTimer::singleShot(0, &scope, [] { wirelet::EndWaits(); });
    // Should the waits not end, a reset fails the send with another error.
    QTimer::singleShot(5000, &scope, [&peer] { peer.Reset(); });
    const int sent = socket.Send(payload.data(), static_cast<int>(payload.size()));
    const int error = GetLastError();
    EXPECT_EQ(sent, SOCKET_ERROR);
    EXPECT_EQ(error, WSAEINTR);
    EXPECT_NE(socket.m_hSocket, INVALID_SOCKET);

    // The request lapsed with the wait, and one made while nothing waits does
    // nothing: the next wait lasts until what it waits for comes.
    wirelet::EndWaits();
    QTimer::singleShot(0, &scope, [&peer] { peer.Send("x"); });
    char ch = 0;
    EXPECT_EQ(socket.Receive(&ch, 1), 1);
    EXPECT_EQ(ch, 'x');

    // The peer gets the beginning of the payload, then the close.
    socket.Close();
    const std::string received = peer.ReceiveExactly(payload.size());
    EXPECT_GT(received.size(), 0u);
    EXPECT_LT(received.size(), payload.size());
    EXPECT_TRUE(peer.WaitForClose(std::chrono::seconds(1)));
}

TEST(AsyncSocket, CreateRefusesWhatItCannotBind) {
    CUnusedPort taken;
    const struct {
        const char* address;
        UINT port;
        int error;
    } cases[] = {
        {"", 0, WSAEINVAL},
        {"localhost", 0, WSAEINVAL},
        {"127.0.0.1.5", 0, WSAEINVAL},
        {"127.0.0.1", 65536, WSAEINVAL},
        {"127.0.0.1", taken.Port(), WSAEADDRINUSE},
        // Binding only: nothing is ever sent to this documentation address.
        {"192.0.2.1", 0, WSAEADDRNOTAVAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        CAsyncSocket socket;
        EXPECT_FALSE(socket.Create(c.port, SOCK_STREAM, FD_ALL_EVENTS, c.address));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(socket.m_hSocket, INVALID_SOCKET);
    }
}

TEST(AsyncSocket, ConnectReportsRefusalAndBadArguments) {
    CUnusedPort nobody;
    CLoopbackListener listener;
    const struct {
        const char* address;
        UINT port;
        BOOL connected;
        int error;
    } cases[] = {
        {"127.0.0.1", nobody.Port(), FALSE, WSAECONNREFUSED},
        {"127.0.0.1", listener.Port() + 65536, FALSE, WSAEINVAL},
        {"127.0.0.1", listener.Port(), TRUE, 0},
        {"localhost", listener.Port(), TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        CSocket socket;
        ASSERT_TRUE(socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        SetLastError(0);
        EXPECT_EQ(socket.Connect(c.address, c.port), c.connected);
        EXPECT_EQ(GetLastError(), c.error);
        if (c.connected) {
            EXPECT_TRUE(listener.Accept().IsOpen());
        }
    }
}
