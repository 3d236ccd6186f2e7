// A flood far past 2 GiB of log text: 1 GB received (WIRELET_BENCH_HUGE_FLOOD_MB)
// is over 5 GB of dumps. The window's rate must not fall as its log grows, so
// it is measured beside a 256 MB flood (WIRELET_BENCH_FLOOD_MB) in the same
// run, each into a window of its own (bench/support/WindowFlood.h). Measured:
// the huge flood's rate over the other's; the longest time the window went
// without a repaint during the huge flood; the resident memory it added per
// byte received (the log keeps a read as its bytes and makes its dump only
// where it is read); whether its log holds every byte sent, once and in
// order, and its box exactly the log.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/LogText.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "bench/support/WindowFlood.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <cstdio>
#include <functional>

namespace {

constexpr double kFloodMB = 256;
constexpr double kHugeFloodMB = 1024;
constexpr double kMB = 1e6;

// The rate at which the box showed a flood of nBytes, in MB/s; 0 when it
// did not show it all. fill runs on the window once the flood is shown.
double RateShown(const CFloodStream& stream, std::size_t nBytes,
                 const std::function<void(CMainDlg&, const FloodOutcome&)>& fill) {
    double rate = 0;
    RunMainWindow([&](CMainDlg& dlg) {
        const FloodOutcome flood = FloodWindow(dlg, stream, nBytes);
        if (flood.bRan && flood.bShown)
            rate = static_cast<double>(flood.nSent) / flood.secondsToShow / kMB;
        fill(dlg, flood);
        dlg.EndDialog(IDCANCEL);
    });
    return rate;
}

void Measure() {
    const CFloodStream stream;
    const std::size_t nBytes = ScaledBenchBytes("FLOOD", kFloodMB);
    const std::size_t nHugeBytes = ScaledBenchBytes("HUGE_FLOOD", kHugeFloodMB);
    std::printf("a flood of %zu bytes, then one of %zu bytes\n", nBytes, nHugeBytes);
    const double rate = RateShown(stream, nBytes, [](CMainDlg&, const FloodOutcome&) {});
    const double hugeRate =
        RateShown(stream, nHugeBytes, [&](CMainDlg& dlg, const FloodOutcome& flood) {
            if (!flood.bRan || !flood.bLogged || !flood.bShown) {
                ReportUnmeasured("HugeFloodLogExact", "the window did not show the flood in time");
                return;
            }
            const double added = static_cast<double>(ResidentBytes() - flood.nResidentBefore);
            ReportFigure("MemoryPerReceivedByte", added / static_cast<double>(flood.nSent), "B/B");
            std::printf("the log holds %zu characters\n", dlg.m_strReceive.GetLength());
            ReportFigure("HugeFloodLongestPaintGapMs", flood.longestGapMs, "ms");
            const bool bExact = LogHoldsStream(dlg.m_strReceive, stream, flood.nSent);
            const bool bShowsLog = SameText(ReadBoxBack(dlg), dlg.m_strReceive);
            if (!bShowsLog)
                std::printf("the box does not hold exactly the log\n");
            ReportFigure("HugeFloodLogExact", bExact && bShowsLog, "yes=1");
        });
    if (rate > 0 && hugeRate > 0) {
        ReportFigure("HugeFloodRate", hugeRate, "MB/s");
        ReportFigure("HugeFloodRateOfFlood", hugeRate / rate, "x");
    } else {
        ReportUnmeasured("HugeFloodRateOfFlood", "a flood was not shown in time");
    }
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
