// The listener when the process has no file descriptor left for a new
// connection, under a lowered open-file limit.

#include "net/ListenSocket.h"
#include "tests/net/support/RecordingWindow.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Lowers the soft open-file limit for its lifetime.
class COpenFileLimit {
public:
    explicit COpenFileLimit(rlim_t nLimit) {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = nLimit;
        m_bLowered = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~COpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    bool Lowered() const { return m_bLowered; }

private:
    rlimit m_saved{};
    bool m_bLowered = false;
};

// The lowest open-file limit under which nFree descriptors are still free.
rlim_t LimitLeavingFree(int nFree) {
    int fd = 0;
    for (int nFound = 0; nFound < nFree; ++fd)
        if (fcntl(fd, F_GETFD) == -1)
            ++nFound;
    return static_cast<rlim_t>(fd);
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string LoopbackName(const CLoopbackPeer& peer) {
    return "127.0.0.1-" + std::to_string(peer.LocalPort());
}

bool Connected(const CRecordingWindow& window, const std::string& name) {
    for (const RecordedEvent& e : window.events)
        if (e.code == EVENT_CONNECTED && e.text == name)
            return true;
    return false;
}

} // namespace

// Fault: with every descriptor in use, the pending connection stayed in the
// backlog and the listener's accept failed in a loop at a full core.
TEST(DescriptorExhaustion, TheListenerNeitherSpinsNorStopsAccepting) {
    CRecordingWindow window;
    CListenSocket listener;
    listener.SetParams(window.GetSafeHwnd(), "127.0.0.1", 0);
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen(5));
    CString address;
    UINT port = 0;
    ASSERT_TRUE(listener.GetSockName(address, port));

    // A first peer comes and goes while descriptors are plenty: the same
    // calls run under the limit later, and the sanitizers' type checks, which
    // need descriptors of their own the first time they meet a type, have
    // met them all by then.
    {
        CLoopbackPeer warm;
        ASSERT_TRUE(warm.Connect(port));
        ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CONNECTED) == 1; }));
        warm.Close();
        ASSERT_TRUE(PumpUntil([&] { return window.Count(EVENT_CLOSED) == 1; }));
    }

    constexpr int kPeers = 24;
    constexpr int kRoom = 4;
    // The test's own sockets are made before the limit is lowered.
    std::vector<CLoopbackPeer> peers(kPeers);
    for (CLoopbackPeer& peer : peers)
        ASSERT_TRUE(peer.Open());
    CLoopbackPeer late;
    ASSERT_TRUE(late.Open());
    // Nothing is asserted under the limit: a failure's report needs
    // descriptors too.
    bool bLowered = false;
    std::size_t nAccepted = 0;
    double processor = 0;
    double wall = 0;
    bool bLateConnected = false;
    {
        COpenFileLimit limit(LimitLeavingFree(kRoom));
        bLowered = limit.Lowered();
        for (CLoopbackPeer& peer : peers)
            peer.StartConnect(port);
        PumpUntil([&] { return window.Count(EVENT_CONNECTED) > kRoom; }, 2s);

        const double before = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        PumpUntil([] { return false; }, 2s);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processor = ProcessorSeconds() - before;
        nAccepted = window.Count(EVENT_CONNECTED) - 1;

        // Every peer leaves, so that the late one is the only newcomer; the
        // accepted ones free their descriptors.
        for (CLoopbackPeer& peer : peers)
            peer.Close();
        late.StartConnect(port);
        bLateConnected = PumpUntil([&] { return Connected(window, LoopbackName(late)); });
    }
    ASSERT_TRUE(bLowered);
    EXPECT_GT(nAccepted, 0u);
    EXPECT_LT(nAccepted, static_cast<std::size_t>(kPeers));
    EXPECT_LT(processor, 0.25 * wall) << processor << " s of processor time in " << wall << " s";
    EXPECT_TRUE(bLateConnected);
}
