// The memory guard: reads that wait while memory is short, with a probe that
// stands in for the system's figures and real connections on 127.0.0.1.

#include "platform/socket/MemoryGuard.h"
#include "platform/socket/OutOfMemoryReport.h"
#include "platform/socket/Socket.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGB = std::uint64_t{1} << 30;

// What a read costs here: a log that keeps six bytes of text for each byte
// read, registered as the application registers its own.
constexpr wirelet::ReadMemoryCost kCost = {6, 256, 6};

int g_nReports = 0;

void CountReport() {
    ++g_nReports;
}

// A connection that notes its read and close notifications and reads
// everything pending on each read.
class CRecordingConnection : public CSocket {
public:
    std::vector<std::string> journal;
    std::string received;

protected:
    void OnReceive(int) override {
        journal.push_back("read");
        unsigned long pending = 0;
        ASSERT_TRUE(IOCtl(FIONREAD, &pending));
        std::string buffer(pending, '\0');
        const int n = Receive(buffer.data(), static_cast<int>(pending));
        if (n > 0)
            received.append(buffer, 0, static_cast<std::size_t>(n));
    }
    void OnClose(int) override { journal.push_back("close"); }
};

// A connection whose log takes nothing while bRefuse is set: it keeps what it
// read and holds the read, as a connection must when memory runs out for the
// bytes it read.
class CRefusingConnection : public CSocket {
public:
    bool bRefuse = false;
    int nCalls = 0;
    std::string received;

protected:
    void OnReceive(int) override {
        ++nCalls;
        if (m_held.empty()) {
            unsigned long pending = 0;
            ASSERT_TRUE(IOCtl(FIONREAD, &pending));
            m_held.assign(pending, '\0');
            const int n = Receive(m_held.data(), static_cast<int>(pending));
            m_held.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        }
        if (bRefuse) {
            HoldReceived();
            return;
        }
        received += m_held;
        m_held.clear();
    }

private:
    std::string m_held;
};

// count bytes that differ from their neighbours, starting from seed.
std::string Pattern(std::size_t count, unsigned seed) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
}

class MemoryGuard : public testing::Test {
protected:
    void SetUp() override {
        g_nReports = 0;
        wirelet::SetOutOfMemoryReport(&CountReport);
        wirelet::SetReadMemoryCost(kCost);
        Plenty();
    }
    void TearDown() override {
        wirelet::SetMemoryProbe({});
        wirelet::SetOutOfMemoryReport(nullptr);
        wirelet::SetReadMemoryCost({});
    }

    // A new probe is measured at once: the guard keeps no figures of the last.
    void Short() { SetRoom({100 * kMB, 8 * kGB}); }
    void Plenty() { SetRoom({6 * kGB, 8 * kGB}); }
    void SetRoom(wirelet::MemoryRoom room) {
        wirelet::SetMemoryProbe([this, room] {
            ++m_nMeasured;
            return room;
        });
    }

    // Connects connection to a new peer, which it returns.
    CLoopbackPeer Connect(CSocket& connection) {
        EXPECT_TRUE(connection.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        EXPECT_TRUE(connection.Connect("127.0.0.1", m_listener.Port()));
        return m_listener.Accept();
    }

    // Drives the loop until memory was measured n more times: the guard's
    // recheck has run, and a held read has had every chance to go through.
    bool PumpRechecks(int n) {
        const int nTarget = m_nMeasured + n;
        return PumpUntil([&] { return m_nMeasured >= nTarget; });
    }

    int m_nMeasured = 0;
    CLoopbackListener m_listener;
};

} // namespace

TEST_F(MemoryGuard, HeldReadsGetNoBytesUntilMemoryIsFreeAndThenEveryByteInOrder) {
    CRecordingConnection first, second;
    CLoopbackPeer firstPeer = Connect(first);
    CLoopbackPeer secondPeer = Connect(second);
    ASSERT_TRUE(firstPeer.IsOpen() && secondPeer.IsOpen());
    const std::string head = Pattern(20000, 1), tail = Pattern(20000, 2);

    Short();
    ASSERT_TRUE(firstPeer.Send(head));
    ASSERT_TRUE(PumpUntil([] { return g_nReports == 1; }));
    // More data, on the held connection and on another one, during the same
    // shortage.
    ASSERT_TRUE(firstPeer.Send(tail));
    ASSERT_TRUE(secondPeer.Send("second"));
    ASSERT_TRUE(PumpRechecks(3));
    EXPECT_TRUE(first.journal.empty());
    EXPECT_TRUE(second.journal.empty());
    EXPECT_EQ(first.received, "");
    EXPECT_EQ(g_nReports, 1);

    Plenty();
    ASSERT_TRUE(PumpUntil([&] {
        return first.received.size() >= head.size() + tail.size() && second.received == "second";
    }));
    EXPECT_EQ(first.received, head + tail);
    EXPECT_EQ(g_nReports, 1);
}

TEST_F(MemoryGuard, APeerCloseWhileAReadIsHeldIsReportedAfterTheHeldBytes) {
    CRecordingConnection connection;
    CLoopbackPeer peer = Connect(connection);
    ASSERT_TRUE(peer.IsOpen());

    Short();
    ASSERT_TRUE(peer.Send("abc"));
    peer.Close();
    ASSERT_TRUE(PumpUntil([] { return g_nReports == 1; }));
    ASSERT_TRUE(PumpRechecks(3));
    EXPECT_TRUE(connection.journal.empty());

    Plenty();
    ASSERT_TRUE(PumpUntil([&] { return connection.journal.size() >= 2; }));
    EXPECT_EQ(connection.journal, (std::vector<std::string>{"read", "close"}));
    EXPECT_EQ(connection.received, "abc");
}

TEST_F(MemoryGuard, ANewShortageAfterReadingResumedIsReportedAgain) {
    CRecordingConnection connection;
    CLoopbackPeer peer = Connect(connection);
    ASSERT_TRUE(peer.IsOpen());

    for (int nShortage = 1; nShortage <= 2; ++nShortage) {
        SCOPED_TRACE(nShortage);
        Short();
        const std::string bytes = Pattern(1000, static_cast<unsigned>(nShortage));
        const std::string expected = connection.received + bytes;
        ASSERT_TRUE(peer.Send(bytes));
        ASSERT_TRUE(PumpUntil([&] { return g_nReports == nShortage; }));
        Plenty();
        ASSERT_TRUE(PumpUntil([&] { return connection.received.size() >= expected.size(); }));
        EXPECT_EQ(connection.received, expected);
    }
    EXPECT_EQ(g_nReports, 2);
}

TEST_F(MemoryGuard, AConnectionDeletedWhileItsReadIsHeldGetsNothingAndOthersGoOn) {
    auto deleted = std::make_unique<CRecordingConnection>();
    CRecordingConnection kept;
    CLoopbackPeer deletedPeer = Connect(*deleted);
    CLoopbackPeer keptPeer = Connect(kept);
    ASSERT_TRUE(deletedPeer.IsOpen() && keptPeer.IsOpen());

    Short();
    ASSERT_TRUE(deletedPeer.Send("dropped"));
    ASSERT_TRUE(PumpUntil([] { return g_nReports == 1; }));
    deleted.reset();
    Plenty();
    // Nothing else reads: the next measurement is the recheck, which finds
    // the held read gone with its connection.
    ASSERT_TRUE(PumpRechecks(1));
    EXPECT_TRUE(deletedPeer.WaitForClose());
    ASSERT_TRUE(keptPeer.Send("kept"));
    ASSERT_TRUE(PumpUntil([&] { return kept.received == "kept"; }));

    // With nothing held any more, that read ended the shortage: the next one
    // is a new one.
    Short();
    ASSERT_TRUE(keptPeer.Send(" again"));
    ASSERT_TRUE(PumpUntil([] { return g_nReports == 2; }));
    Plenty();
    ASSERT_TRUE(PumpUntil([&] { return kept.received == "kept again"; }));
}

TEST_F(MemoryGuard, BytesRefusedAfterTheReadWaitUntilMemoryHasGrownAndGoFirst) {
    CRefusingConnection connection;
    CLoopbackPeer peer = Connect(connection);
    ASSERT_TRUE(peer.IsOpen());

    // Memory measured plenty, and yet the log refuses: the read is held,
    // the user told once, and it is not tried again while memory stays as
    // it was when the read failed, however often the guard looks.
    connection.bRefuse = true;
    ASSERT_TRUE(peer.Send("first"));
    ASSERT_TRUE(PumpUntil([] { return g_nReports == 1; }));
    ASSERT_TRUE(peer.Send(" second"));
    ASSERT_TRUE(PumpRechecks(3));
    EXPECT_EQ(connection.nCalls, 1);
    EXPECT_EQ(g_nReports, 1);

    // Room enough for the read on top of what there was: it goes again, and
    // the bytes kept go before those that came later.
    connection.bRefuse = false;
    SetRoom({6 * kGB + wirelet::MemoryPeakOfRead(5), 8 * kGB});
    ASSERT_TRUE(PumpUntil([&] { return connection.received.size() >= 12; }));
    EXPECT_EQ(connection.received, "first second");
    EXPECT_EQ(g_nReports, 1);
}

namespace {

struct DecisionCase {
    const char* name;
    std::uint64_t nPending;
    std::uint64_t nRemaining;
    std::uint64_t nTotal;
    bool bRead;
};

constexpr std::uint64_t kOneByte = wirelet::MemoryPeakOfRead(1, kCost);
constexpr std::uint64_t kKilobytes = wirelet::MemoryPeakOfRead(1024, kCost);
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

const DecisionCase kDecisions[] = {
    {"leaves the 256 MB floor exactly", 1, 256 * kMB + kOneByte, 4 * kGB, true},
    {"leaves a byte less than the floor", 1, 256 * kMB + kOneByte - 1, 4 * kGB, false},
    {"leaves 5% of 16 GB exactly", 1, 16 * kGB / 20 + kOneByte, 16 * kGB, true},
    {"leaves a byte less than 5% of 16 GB", 1, 16 * kGB / 20 + kOneByte - 1, 16 * kGB, false},
    {"20 MB read with 1 GB free", 20 * kMB, 1 * kGB, 4 * kGB, true},
    {"30 MB read with 1 GB free", 30 * kMB, 1 * kGB, 4 * kGB, false},
    {"read larger than all that remains", 1 * kGB, 2 * kGB, 64 * kGB, false},
    {"nothing remains", 1, 0, 4 * kGB, false},
    {"300 MB limit, leaves half", 1024, 150 * kMB + kKilobytes, 300 * kMB, true},
    {"300 MB limit, leaves a byte less than half", 1024, 150 * kMB + kKilobytes - 1, 300 * kMB,
     false},
    {"no limit known", 1 * kGB, kNoLimit, kNoLimit, true},
};

// The decisions with the cost registered.
class MemoryGuardDecision : public testing::Test {
protected:
    void SetUp() override { wirelet::SetReadMemoryCost(kCost); }
    void TearDown() override { wirelet::SetReadMemoryCost({}); }
};

} // namespace

TEST_F(MemoryGuardDecision, ReadsOnlyWhatLeavesTheReserve) {
    for (const DecisionCase& c : kDecisions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wirelet::MemoryAllowsRead(c.nPending, {c.nRemaining, c.nTotal}), c.bRead);
    }
}

TEST_F(MemoryGuardDecision, AReadAddsItsBytesDumpedAndIndexedAndAFixedAllowance) {
    const struct {
        std::uint64_t nPending;
        std::uint64_t nAdded;
    } cases[] = {
        {1, kCost.nPerReceivedByte + kCost.nPerRead},
        {kMB, kMB * kCost.nPerReceivedByte + kCost.nPerRead},
        {kNoLimit / 2, kNoLimit}, // more than a number holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPending);
        EXPECT_EQ(wirelet::MemoryForRead(c.nPending), c.nAdded);
    }
}

TEST_F(MemoryGuardDecision, AReadsPeakAddsItsDumpMadeAndMovedTheBufferAndTheLogsGrowth) {
    constexpr std::uint64_t kDumpPerByte = kCost.nTextPerByte;
    const struct {
        std::uint64_t nPending;
        std::uint64_t nPeak;
    } cases[] = {
        // A small read: the log may grow by its most at once.
        {1, wirelet::MemoryForRead(1) + 2 * kDumpPerByte + 2 + CString::kMostFrontGrowth},
        // A read whose dump is larger than that: the log grows by twice the dump.
        {64 * kMB, wirelet::MemoryForRead(64 * kMB) + 4 * 64 * kMB * kDumpPerByte + 2 * 64 * kMB},
        {kNoLimit / 4, kNoLimit}, // more than a number holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPending);
        EXPECT_EQ(wirelet::MemoryPeakOfRead(c.nPending), c.nPeak);
    }
}

TEST_F(MemoryGuardDecision, AReadCountsTheCostRegisteredAndWithoutOneItsBufferAndTheLogsGrowth) {
    EXPECT_EQ(wirelet::MemoryPeakOfRead(1024), wirelet::MemoryPeakOfRead(1024, kCost));
    wirelet::SetReadMemoryCost({});
    EXPECT_EQ(wirelet::MemoryForRead(1024), 0u);
    EXPECT_EQ(wirelet::MemoryPeakOfRead(1024), 2 * 1024 + CString::kMostFrontGrowth);
}

TEST_F(MemoryGuardDecision, ReserveIsTheFloorOrATwentiethOfTheTotalButAtMostHalf) {
    const struct {
        std::uint64_t nTotal;
        std::uint64_t nReserve;
    } cases[] = {
        {4 * kGB, 256 * kMB},   {5 * kGB, 256 * kMB},   {32 * kGB, 32 * kGB / 20},
        {512 * kMB, 256 * kMB}, {300 * kMB, 150 * kMB}, {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTotal);
        EXPECT_EQ(wirelet::MemoryReserve(c.nTotal), c.nReserve);
    }
}

TEST_F(MemoryGuard, WhatTheReliefFreesIsGivenUpBeforeBytesWaitAndOnlyThen) {
    const struct {
        const char* pszName;
        bool bShort;
        std::uint64_t nFreed;
        bool bAdmitted;
        int nReliefs;
    } rows[] = {
        {"room enough: nothing given up", false, kGB, true, 0},
        {"short, the relief frees room: the bytes go in", true, kGB, true, 1},
        {"short, nothing to give up: the bytes wait", true, 0, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        if (row.bShort)
            Short();
        else
            Plenty();
        int nReliefs = 0;
        wirelet::SetMemoryRelief([&]() -> std::uint64_t {
            ++nReliefs;
            if (row.nFreed > 0)
                Plenty();
            return row.nFreed;
        });
        EXPECT_EQ(wirelet::AdmitLoggedBytes(kMB), row.bAdmitted);
        EXPECT_EQ(nReliefs, row.nReliefs);
        wirelet::SetMemoryRelief({});
    }
}
