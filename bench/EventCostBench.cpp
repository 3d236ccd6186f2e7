// Cost of one receive event against the size of the log. Two main windows run
// side by side (the second opened over the first), each listening on
// 127.0.0.1 with one peer; one log is grown to 1 MB (WIRELET_BENCH_EVENT_SMALL_MB),
// the other to 1 GB (WIRELET_BENCH_EVENT_LARGE_MB), by putting blocks of the
// log's own form in front and pushing the log into the box once. Then the peers send 1 KiB blocks
// in turns, one window and then the other, and each event is measured from the send to the box
// having painted the new text: the processor time of the window's thread (its cost), and the wall
// time (its latency). Events are a frame apart, as the box refreshes at most once a frame. The
// figure is the median cost at the large size over the median cost at the small one.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchPeer.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxWatch.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ReceiveBox.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr double kSmallLogMB = 1;
constexpr double kLargeLogMB = 1000;
// Rounds of one event per window: at least kMinRounds, then more while
// kRoundsTime lasts, never more than kMaxRounds.
constexpr int kMinRounds = 3;
constexpr int kMaxRounds = 100;
constexpr auto kRoundsTime = 30s;
constexpr auto kEventTimeout = 60s;
constexpr auto kSetUpTimeout = 600s;
constexpr std::chrono::milliseconds kFrameGap = 20ms;

// One window with its peer and its log grown to a size; measures events.
class CMeasuredWindow {
public:
    CMeasuredWindow(CMainDlg& dlg, const char* pszName) : m_dlg(dlg), m_pszName(pszName) {}

    // Listens, connects the peer, grows the log to nLogSize bytes and waits
    // until the box has painted it; false (said on the output) on failure.
    bool SetUp(std::size_t nLogSize) {
        const unsigned port = ListenOnLoopback(m_dlg);
        QWidget* pBox = ReceiveBox(m_dlg);
        if (port == 0 || !pBox || !m_peer.Connect(port))
            return Fail("no connection to the window");
        m_pBox = std::make_unique<CBoxWatch>(pBox);
        if (!RunEventsUntil([this] { return m_dlg.m_cbPeers.GetCount() == 1; }, kSetUpTimeout))
            return Fail("the peer was not listed");
        if (!GrowLog(m_dlg, nLogSize, kSetUpTimeout))
            return Fail("the box did not show the grown log");
        m_pFront = std::make_unique<CLogFront>(m_dlg.m_strReceive);
        return true;
    }

    // Sends the block and measures the event it makes; false on failure.
    bool MeasureEvent(const std::string& block) {
        // A frame's time first, so that the event does not wait for the
        // box's next frame: otherwise its latency says more about the other
        // window's last event than about its own.
        RunEventsFor(kFrameGap);
        const BenchClock::time_point start = BenchClock::now();
        const double cpuStart = ThreadCpuSeconds();
        if (!m_peer.SendAll(block.data(), block.size()))
            return Fail("the peer could not send");
        std::size_t nArrived = 0;
        const bool bShown = RunEventsUntil(
            [&] {
                nArrived += ReadLog(m_pFront->TakeNew(), false).nDataBytes;
                return nArrived >= block.size() && IsPainted();
            },
            kEventTimeout);
        if (!bShown)
            return Fail("the block was not shown in time");
        m_cpu.push_back(ThreadCpuSeconds() - cpuStart);
        m_wall.push_back(SecondsSince(start));
        return true;
    }

    double MedianCost() const { return Median(m_cpu); }
    double MedianLatency() const { return Median(m_wall); }
    std::size_t LogSize() const { return m_dlg.m_strReceive.GetLength(); }

private:
    bool IsPainted() const { return m_pFront->IsShownBy(m_pBox->PaintedCharacters()); }
    bool Fail(const char* pszWhy) const {
        std::printf("%s window: %s\n", m_pszName, pszWhy);
        return false;
    }

    CMainDlg& m_dlg;
    const char* m_pszName;
    CBenchPeer m_peer;
    std::unique_ptr<CBoxWatch> m_pBox;
    std::unique_ptr<CLogFront> m_pFront;
    std::vector<double> m_cpu;
    std::vector<double> m_wall;
};

bool MeasureSideBySide(CMeasuredWindow& small, CMeasuredWindow& large, const std::string& block) {
    const BenchClock::time_point start = BenchClock::now();
    int nRounds = 0;
    while (nRounds < kMaxRounds &&
           (nRounds < kMinRounds || BenchClock::now() - start < kRoundsTime)) {
        // Turns alternate, so that neither size always follows the other.
        CMeasuredWindow& first = nRounds % 2 ? large : small;
        CMeasuredWindow& second = nRounds % 2 ? small : large;
        if (!first.MeasureEvent(block) || !second.MeasureEvent(block))
            return false;
        ++nRounds;
    }
    std::printf("%d events at each size; logs now %zu and %zu bytes\n", nRounds, small.LogSize(),
                large.LogSize());
    return true;
}

void Measure() {
    const std::size_t nSmallLog = BenchBytes("EVENT_SMALL", kSmallLogMB);
    const std::size_t nLargeLog = ScaledBenchBytes("EVENT_LARGE", kLargeLogMB);
    std::printf("logs of %zu and %zu bytes\n", nSmallLog, nLargeLog);
    const std::string& block = LogBlockBytes();
    bool bMeasured = false;
    double small = 0, large = 0, smallWall = 0, largeWall = 0;
    RunMainWindow([&](CMainDlg& smallDlg) {
        CMeasuredWindow smallWindow(smallDlg, "small log");
        if (smallWindow.SetUp(nSmallLog)) {
            RunMainWindow([&](CMainDlg& largeDlg) {
                CMeasuredWindow largeWindow(largeDlg, "large log");
                if (largeWindow.SetUp(nLargeLog) &&
                    MeasureSideBySide(smallWindow, largeWindow, block)) {
                    bMeasured = true;
                    small = smallWindow.MedianCost();
                    large = largeWindow.MedianCost();
                    smallWall = smallWindow.MedianLatency();
                    largeWall = largeWindow.MedianLatency();
                }
                largeDlg.EndDialog(IDCANCEL);
            });
        }
        smallDlg.EndDialog(IDCANCEL);
    });
    if (!bMeasured || small <= 0) {
        ReportUnmeasured("EventCostRatio", "the events could not be measured");
        return;
    }
    ReportFigure("EventCostSmallLog", small * 1e3, "ms");
    ReportFigure("EventCostLargeLog", large * 1e3, "ms");
    ReportFigure("EventLatencySmallLog", smallWall * 1e3, "ms");
    ReportFigure("EventLatencyLargeLog", largeWall * 1e3, "ms");
    ReportFigure("EventCostRatio", large / small, "x");
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
