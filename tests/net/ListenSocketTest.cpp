// The listener with real peers on 127.0.0.1 and a recording window.

#include "net/ListenSocket.h"
#include "format/HexDump.h"
#include "platform/socket/LastError.h"
#include "tests/net/support/RecordingWindow.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <thread>

namespace {

std::string NameOf(const CLoopbackPeer& peer) {
    return "127.0.0.1-" + std::to_string(peer.LocalPort());
}

// Gives each test a listener on a free loopback port and a window that records what it reports.
class ListenSocketTest : public testing::Test {
protected:
    void SetUp() override {
        listener = std::make_unique<CListenSocket>();
        listener->SetParams(window.GetSafeHwnd(), "127.0.0.1", 0);
        ASSERT_TRUE(listener->Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        ASSERT_TRUE(listener->Listen(5));
        CString address;
        listener->GetSockName(address, port);
    }

    // Connects a peer and waits until the listener has reported it.
    CLoopbackPeer Join(int nReceiveBuffer = 0) {
        CLoopbackPeer peer;
        EXPECT_TRUE(peer.Connect(port, nReceiveBuffer));
        // Taken after the connect but before pumping: the event is delivered only while events are
        // pumped, so it cannot be in this count already.
        const std::size_t before = window.Count(EVENT_CONNECTED);
        EXPECT_TRUE(PumpUntil([&] { return window.Count(EVENT_CONNECTED) > before; }));
        return peer;
    }

    // Declared before the listener and so destroyed after it: the listener holds this window's
    // handle for as long as it lives.
    CRecordingWindow window;
    std::unique_ptr<CListenSocket> listener;
    UINT port = 0;
};

} // namespace

TEST_F(ListenSocketTest, FilesTwoPeersFromTheSameAddressUnderTwoNames) {
    CLoopbackPeer a = Join();
    CLoopbackPeer b = Join();

    // Join waits for each peer's event, so the two stand in the order of joining.
    ASSERT_EQ(window.events.size(), 2u);
    EXPECT_EQ(window.events[0].message, WM_SERVER_EVENT);
    EXPECT_EQ(window.events[0].text, NameOf(a));
    EXPECT_EQ(window.events[1].text, NameOf(b));
    EXPECT_NE(NameOf(a), NameOf(b));
    ASSERT_NE(listener->FindByName(NameOf(a).c_str()), nullptr);
    ASSERT_NE(listener->FindByName(NameOf(b).c_str()), nullptr);
    // Two entries with one address must still lead to two sockets, or data for one peer would go
    // to the other.
    EXPECT_NE(listener->FindByName(NameOf(a).c_str())->m_pSocket,
              listener->FindByName(NameOf(b).c_str())->m_pSocket);
}

TEST_F(ListenSocketTest, ReportsOneReadAsTheDumpThenTheHeader) {
    CLoopbackPeer peer = Join();
    std::string bytes;
    // Twenty bytes, 'A' to 'T', are more than the sixteen of one dump line: four are left for a
    // second line, which starts at offset 0010.
    for (int i = 0; i < 20; ++i)
        bytes += static_cast<char>('A' + i);
    ASSERT_TRUE(peer.Send(bytes));
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_DATA) >= 2; }));

    // The connected event, the dump and the header. The main window's log is newest first, and the
    // header comes last to stand above its dump.
    ASSERT_EQ(window.events.size(), 3u);
    const CString dump =
        HexDump(reinterpret_cast<const unsigned char*>(bytes.data()), UINT(bytes.size()));
    EXPECT_EQ(window.events[1].text, dump.GetString());
    EXPECT_EQ(window.events[1].text.substr(0, 6), "0000: ");
    EXPECT_NE(window.events[1].text.find("\r\n0010: "), std::string::npos);
    // One or two digits for each part, so the test does not depend on whether the time is padded
    // with zeros.
    const std::regex header("Time:\\d{1,2}:\\d{1,2}:\\d{1,2} - Received Data From Connection: " +
                            NameOf(peer) + "\r\n");
    EXPECT_TRUE(std::regex_match(window.events[2].text, header)) << window.events[2].text;
}

TEST_F(ListenSocketTest, ReportsAPeerCloseAndForgetsThePeer) {
    CLoopbackPeer stays = Join();
    CLoopbackPeer leaves = Join();
    const std::string name = NameOf(leaves);
    leaves.Close();
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CLOSED) == 1; }));

    const RecordedEvent& closed = window.events.back();
    EXPECT_EQ(closed.text, name);
    EXPECT_TRUE(std::regex_match(
        closed.line,
        std::regex("Time:\\d{1,2}:\\d{1,2}:\\d{1,2} - Connection Closed: " + name + "\r\n")))
        << closed.line;
    EXPECT_EQ(listener->FindByName(name.c_str()), nullptr);
    // Sending to a name that has gone is no error: it returns 0, as for a name that was never
    // there.
    EXPECT_EQ(listener->SendTo(name.c_str(), "late"), 0);
    // Only the peer that left is forgotten; the other entry keeps its name.
    EXPECT_NE(listener->FindByName(NameOf(stays).c_str()), nullptr);
}

TEST_F(ListenSocketTest, SendToWaitsUntilASlowReaderHasEveryByte) {
    // A receive buffer of 4096 bytes against a text of 100000 makes it likely that the send has to
    // wait for the reader.
    CLoopbackPeer peer = Join(4096);
    std::string text(100000, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    std::string received;
    // Reads on another thread, since SendTo returns only when it has handed over the whole text
    // and would otherwise wait for a reader that never starts.
    std::thread reader([&] { received = peer.ReceiveExactly(text.size()); });
    const int sent = listener->SendTo(NameOf(peer).c_str(), CString(text));
    reader.join();

    EXPECT_EQ(sent, 100000);
    EXPECT_EQ(received, text);
}

TEST_F(ListenSocketTest, SendToFindsNothingOrSendsNothing) {
    CLoopbackPeer peer = Join();
    EXPECT_EQ(listener->SendTo("127.0.0.1-1", "x"), 0);
    EXPECT_EQ(listener->SendTo(NameOf(peer).c_str(), ""), 0);
    EXPECT_EQ(listener->SendTo(NameOf(peer).c_str(), "ok"), 2);
    EXPECT_EQ(peer.ReceiveExactly(2), "ok");
}

TEST_F(ListenSocketTest, RemoveByNameClosesOnlyAnExactMatchAndReportsNothing) {
    CLoopbackPeer peer = Join();
    const std::string name = NameOf(peer);
    // Near misses: nothing, a space after or before, one more digit, and the same port at another
    // address. Each would hit the peer if names were trimmed or compared only in part.
    for (const std::string& other :
         {std::string(), name + " ", " " + name, name + "0",
          std::string("127.0.0.2-") + std::to_string(peer.LocalPort())}) {
        SCOPED_TRACE("'" + other + "'");
        listener->RemoveByName(other.c_str());
        EXPECT_NE(listener->FindByName(name.c_str()), nullptr);
    }
    // A wait of zero looks at the connection as it stands: none of the near misses has closed it.
    EXPECT_FALSE(peer.WaitForClose(std::chrono::milliseconds(0)));

    listener->RemoveByName(name.c_str());
    EXPECT_EQ(listener->FindByName(name.c_str()), nullptr);
    EXPECT_TRUE(peer.WaitForClose());
    // Joining another peer pumps events until its own arrives, which gives a closed event for the
    // removed peer the chance to show up before the count.
    CLoopbackPeer witness = Join();
    EXPECT_EQ(window.Count(EVENT_CLOSED), 0u);
}

TEST_F(ListenSocketTest, DestructionClosesEveryPeerWithoutEvents) {
    CLoopbackPeer a = Join(), b = Join(), c = Join();
    const std::size_t before = window.events.size();
    // Destroys the listener while three peers are connected; their far ends must see the close
    // although nobody removed them by name.
    listener.reset();

    EXPECT_TRUE(a.WaitForClose());
    EXPECT_TRUE(b.WaitForClose());
    EXPECT_TRUE(c.WaitForClose());
    CLoopbackPeer late;
    // The listening port is given up too, so a newcomer is refused.
    EXPECT_FALSE(late.Connect(port));
    EXPECT_EQ(window.events.size(), before);
}

TEST_F(ListenSocketTest, BytesOfAPeerThatResetStillShowUnderItsName) {
    // The peer sends and resets at once: by the time the bytes are handled its
    // address can no longer be read, but it is still registered.
    CLoopbackPeer peer = Join();
    const std::string name = NameOf(peer);
    ASSERT_TRUE(peer.Send("abc"));
    peer.Reset();
    ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CLOSED) == 1; }));

    // The dump and the header count as two. With the connected event before them and the closed
    // one after, they are events 1 and 2 of 0 to 3.
    ASSERT_EQ(window.Count(EVENT_DATA), 2u);
    EXPECT_EQ(window.events[1].text,
              HexDump(reinterpret_cast<const unsigned char*>("abc"), 3).GetString());
    EXPECT_TRUE(std::regex_match(
        window.events[2].text,
        std::regex("Time:\\d{1,2}:\\d{1,2}:\\d{1,2} - Received Data From Connection: " + name +
                   "\r\n")))
        << window.events[2].text;
    // The name survives the reset here because the listener keeps it in the peer's entry; the
    // client's closed event has an empty one.
    EXPECT_EQ(window.events[3].text, name);
}

TEST(ListenSocketCreate, AFailedListenerHoldsNothing) {
    CUnusedPort taken;
    CRecordingWindow window;
    {
        CListenSocket listener;
        listener.SetParams(window.GetSafeHwnd(), "127.0.0.1", taken.Port());
        EXPECT_FALSE(listener.Create(taken.Port(), SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        // A failed Create leaves no handle behind, and the calls below must cope with that: SendTo
        // returns 0 and RemoveByName does nothing.
        EXPECT_EQ(listener.m_hSocket, INVALID_SOCKET);
        EXPECT_EQ(listener.SendTo("127.0.0.1-1", "x"), 0);
        listener.RemoveByName("127.0.0.1-1");
    }
    // Checked after the inner block, so that the destructor of the failed listener is covered as
    // well.
    EXPECT_TRUE(window.events.empty());
}

TEST(ListenSocketCreate, RefusesPortsAboveTheSixteenBitRangeAndEmptyInterfaces) {
    // Cut to sixteen bits, 65536 would become 0, any free port, and 65536 + 80 would become 80.
    // Both must be refused and not bound elsewhere. The empty address must not be taken to mean
    // every interface.
    const struct {
        const char* address;
        UINT port;
    } cases[] = {{"127.0.0.1", 65536}, {"127.0.0.1", 65536 + 80}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        CListenSocket listener;
        EXPECT_FALSE(listener.Create(c.port, SOCK_STREAM, FD_ALL_EVENTS, c.address));
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
    }
}
