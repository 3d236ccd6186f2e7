// The name lookup of a waiting connect, with a lookup function that stands in
// for a name server slow to answer.

#include "NameLookup.h"
#include "platform/socket/LastError.h"
#include "platform/socket/NestedWait.h"
#include "platform/socket/Socket.h"
#include "tests/support/LoopbackPeer.h"

#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <string>

namespace {

// A lookup that answers only when released, or after a deadline.
class CSlowLookup {
public:
    explicit CSlowLookup(bool bFound) : m_bFound(bFound) {}

    bool Lookup(const char* pszHost, std::uint32_t& nAddress) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_strHost = pszHost;
        m_bStarted = true;
        m_bReleased =
            m_released.wait_for(lock, std::chrono::seconds(5), [this] { return m_bRelease; });
        if (m_bFound)
            nAddress = 0x0100007F; // 127.0.0.1
        return m_bFound;
    }
    bool Started() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bStarted;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRelease = true;
        m_released.notify_all();
    }
    // True when the answer came because the test released it, not by the deadline.
    bool ReleasedInTime() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bReleased;
    }
    std::string Host() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_strHost;
    }

private:
    const bool m_bFound;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::string m_strHost;
    bool m_bStarted = false;
    bool m_bRelease = false;
    bool m_bReleased = false;
};

} // namespace

// Fault: the lookup ran on the user interface thread, and the window neither
// repainted nor answered until the name server had given up.
TEST(NameLookup, TheEventLoopRunsWhileConnectLooksANameUp) {
    struct Row {
        const char* pszName;
        bool bFound;
        // The waits are ended early during the lookup: it is not cut short.
        bool bEndWaits;
        BOOL bConnected;
        int nError;
    };
    const Row rows[] = {
        {"found", true, false, TRUE, 0},
        {"not found", false, false, FALSE, WSAEINVAL},
        {"found, waits ended early", true, true, TRUE, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CLoopbackListener far;
        CSlowLookup lookup(row.bFound);
        const CNameLookup::Function previous =
            CNameLookup::Replace([&lookup](const char* pszHost, std::uint32_t& nAddress) {
                return lookup.Lookup(pszHost, nAddress);
            });

        // Ticks of a timer count the passes of the event loop; the third one
        // during the lookup lets it answer.
        int nTicksDuringLookup = 0;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (!lookup.Started())
                return;
            ++nTicksDuringLookup;
            if (nTicksDuringLookup == 1 && row.bEndWaits)
                wirelet::EndWaits();
            if (nTicksDuringLookup == 3)
                lookup.Release();
        });
        ticker.start();

        CSocket socket;
        ASSERT_TRUE(socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1"));
        SetLastError(0);
        const BOOL bConnected = socket.Connect("slow.name.test", far.Port());
        const int nError = GetLastError();
        ticker.stop();
        CNameLookup::Replace(previous);

        EXPECT_TRUE(lookup.ReleasedInTime());
        EXPECT_GE(nTicksDuringLookup, 3);
        EXPECT_EQ(lookup.Host(), "slow.name.test");
        EXPECT_EQ(bConnected, row.bConnected);
        EXPECT_EQ(nError, row.nError);
        if (row.bConnected) {
            EXPECT_TRUE(far.Accept().IsOpen());
        }
    }
}
