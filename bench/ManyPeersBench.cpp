// Many peers at once. A thread of peers connects to the window listening on
// 127.0.0.1, each peer sending one line of its own; measured is the time from
// the first connect until the peer list holds every name and the log every
// line, for 100 peers and for 1,000 (each count in a fresh window, the two
// counts taking turns while time allows; the best time of each counts), and
// then the time from closing all of them until the list is empty. The peers
// keep at most as many connections waiting to be accepted as the window's
// listen backlog holds (5), so that the system never drops a connect and
// makes it wait a second to retry: the figure is the window's own work.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchPeer.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/MainWindow.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kFewPeers = 100;
constexpr int kManyPeers = 1000;
constexpr int kWaitingLimit = 5;
constexpr int kMaxRounds = 3;
constexpr auto kRoundsTime = 25s;
constexpr auto kPhaseTimeout = 90s;

std::string LineOf(int nPeer) {
    char line[32];
    std::snprintf(line, sizeof line, "Peer %04d\r\n", nPeer);
    return line;
}

// The peers: connected one after the other on a thread of their own, each
// sending its line; closed together by CloseAll.
class CPeerCrowd {
public:
    // nListed: how many peers the window lists, kept up to date by its thread.
    CPeerCrowd(unsigned port, int nPeers, const std::atomic<int>& nListed)
        : m_nPort(port), m_nPeers(nPeers), m_nListed(nListed) {
        m_peers.reserve(static_cast<std::size_t>(nPeers));
    }
    ~CPeerCrowd() { Stop(); }

    void Start() {
        m_thread = std::thread([this] { Run(); });
    }
    // Ends the thread (at once, when it still waits for the window).
    void Stop() {
        m_bStop = true;
        m_nStopWake.fetch_add(1);
        m_nStopWake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Wakes the thread after the count of listed peers changed.
    void Wake() {
        m_nStopWake.fetch_add(1);
        m_nStopWake.notify_all();
    }
    bool HasFailed() const { return m_bFailed.load(); }
    void CloseAll() {
        for (CBenchPeer& peer : m_peers)
            peer.Close();
    }

private:
    void Run() {
        for (int i = 0; i < m_nPeers; ++i) {
            for (;;) {
                const int nWake = m_nStopWake.load();
                if (m_bStop)
                    return;
                if (i - m_nListed.load() < kWaitingLimit)
                    break;
                m_nStopWake.wait(nWake);
            }
            CBenchPeer peer;
            const std::string line = LineOf(i);
            if (!peer.Connect(m_nPort) || !peer.SendAll(line.data(), line.size())) {
                m_bFailed = true;
                return;
            }
            m_peers.push_back(std::move(peer));
        }
    }

    unsigned m_nPort;
    int m_nPeers;
    const std::atomic<int>& m_nListed;
    std::vector<CBenchPeer> m_peers;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bFailed{false};
    std::atomic<int> m_nStopWake{0};
};

// Whether the log holds every peer's line exactly once, each from a peer of
// its own.
bool LogHoldsEveryLine(const CString& log, int nPeers) {
    const CLogReading reading = ReadLog(log.View());
    std::map<std::string, std::string> received;
    for (auto it = reading.entries.rbegin(); it != reading.entries.rend(); ++it)
        if (it->kind == CLogEntry::Kind::Data)
            received[it->name] += it->bytes;
    std::set<std::string> lines;
    for (const auto& [name, bytes] : received)
        lines.insert(bytes);
    for (int i = 0; i < nPeers; ++i)
        lines.erase(LineOf(i));
    const bool bAll =
        static_cast<int>(received.size()) == nPeers && lines.empty() && reading.nUnreadable == 0;
    if (!bAll)
        std::printf("the log does not hold exactly one line from each of %d peers\n", nPeers);
    return bAll;
}

struct CCrowdTimes {
    double connect = 0; // seconds until every peer and line was in
    double close = 0;   // seconds from closing them until the list was empty
};

// Starts the crowd and runs the window until it lists every peer and its log
// holds every line; false (said on the output) when that does not come in
// time or a peer fails. The crowd's thread has ended on return.
bool RunUntilAllIn(CMainDlg& dlg, CPeerCrowd& crowd, std::atomic<int>& nListed, int nPeers) {
    CLogFront front(dlg.m_strReceive);
    const std::size_t nLineBytes = LineOf(0).size() * static_cast<std::size_t>(nPeers);
    std::size_t nArrived = 0;
    crowd.Start();
    const bool bAllIn = RunEventsUntil(
        [&] {
            if (dlg.m_cbPeers.GetCount() != nListed) {
                nListed = dlg.m_cbPeers.GetCount();
                crowd.Wake();
            }
            nArrived += ReadLog(front.TakeNew(), false).nDataBytes;
            return nListed == nPeers && nArrived >= nLineBytes;
        },
        kPhaseTimeout);
    crowd.Stop();
    if (bAllIn && !crowd.HasFailed())
        return true;
    std::printf("%d peers: %d listed and %zu of %zu bytes logged\n", nPeers, nListed.load(),
                nArrived, nLineBytes);
    return false;
}

// One count of peers in a fresh window; false (said on the output) on failure.
bool RunCrowd(int nPeers, CCrowdTimes& times) {
    bool bDone = false;
    RunMainWindow([&](CMainDlg& dlg) {
        const unsigned port = ListenOnLoopback(dlg);
        std::atomic<int> nListed{0};
        CPeerCrowd crowd(port, nPeers, nListed);
        const BenchClock::time_point start = BenchClock::now();
        const bool bAllIn = port != 0 && RunUntilAllIn(dlg, crowd, nListed, nPeers);
        times.connect = SecondsSince(start);
        if (bAllIn && LogHoldsEveryLine(dlg.m_strReceive, nPeers)) {
            const BenchClock::time_point closing = BenchClock::now();
            crowd.CloseAll();
            bDone = RunEventsUntil([&] { return dlg.m_cbPeers.GetCount() == 0; }, kPhaseTimeout);
            times.close = SecondsSince(closing);
            if (!bDone)
                std::printf("%d peers: %d still listed %.1f s after closing\n", nPeers,
                            dlg.m_cbPeers.GetCount(), times.close);
        }
        dlg.EndDialog(IDCANCEL);
    });
    if (bDone)
        std::printf("%d peers: all in after %.3f s, all gone %.3f s after closing\n", nPeers,
                    times.connect, times.close);
    return bDone;
}

void Measure() {
    // Each peer takes a socket on both ends.
    if (RaiseOpenFileLimit(2 * kManyPeers + 256) < 2 * kManyPeers + 256) {
        ReportUnmeasured("ManyPeersRatio", "the open-file limit cannot be raised far enough");
        return;
    }
    std::vector<CCrowdTimes> few, many;
    const BenchClock::time_point start = BenchClock::now();
    while (static_cast<int>(many.size()) < kMaxRounds &&
           (many.empty() || BenchClock::now() - start < kRoundsTime)) {
        CCrowdTimes fewTimes, manyTimes;
        if (!RunCrowd(kFewPeers, fewTimes) || !RunCrowd(kManyPeers, manyTimes)) {
            ReportUnmeasured("ManyPeersRatio", "a round did not complete");
            return;
        }
        few.push_back(fewTimes);
        many.push_back(manyTimes);
    }
    const auto best = [](const std::vector<CCrowdTimes>& rounds, double CCrowdTimes::*pTime) {
        double least = rounds.front().*pTime;
        for (const CCrowdTimes& times : rounds)
            least = std::min(least, times.*pTime);
        return least;
    };
    const double fewConnect = best(few, &CCrowdTimes::connect);
    const double manyConnect = best(many, &CCrowdTimes::connect);
    const double fewClose = best(few, &CCrowdTimes::close);
    const double manyClose = best(many, &CCrowdTimes::close);
    ReportFigure("ManyPeersIn100", fewConnect, "s");
    ReportFigure("ManyPeersIn1000", manyConnect, "s");
    ReportFigure("ManyPeersRatio", manyConnect / fewConnect, "x");
    ReportFigure("ManyPeersClosed100", fewClose, "s");
    ReportFigure("ManyPeersClosed1000", manyClose, "s");
    ReportFigure("ManyPeersClosedRatio", manyClose / fewClose, "x");
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
