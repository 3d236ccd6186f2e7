// A flood far past 2 GiB of log text: 1 GB received (WIRELET_BENCH_HUGE_FLOOD_MB)
// is over 5 GB of dumps. The window's rate must not fall as its log grows, so
// it is measured beside a 256 MB flood (WIRELET_BENCH_FLOOD_MB) in the same
// run, each into a window of its own (bench/support/WindowFlood.h), five
// times in turn after a huge flood that is checked whole. Measured: the
// middle of the turns' ratios of the huge flood's rate over the other's; the
// longest time the window went without a repaint during a huge flood; the
// resident memory the first added per byte received (the log keeps a read
// as its bytes and makes its dump only where it is read); whether its log
// holds every byte sent, once and in order, and its box exactly the log.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/LogText.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/RatesInTurns.h"
#include "bench/support/ReceiveBox.h"
#include "bench/support/WindowFlood.h"
#include "ui/MainDlg.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kFloodMB = 256;
constexpr double kHugeFloodMB = 1024;
// Turns of the two floods.
constexpr int kTurns = 5;

// Measures what the huge flood left in dlg: the memory it added, whether its
// log holds every byte, and whether its box shows exactly the log.
void CheckHugeFlood(CMainDlg& dlg, const CFloodStream& stream, const FloodOutcome& flood) {
    if (!flood.bRan || !flood.bLogged || !flood.bShown) {
        ReportUnmeasured("HugeFloodLogExact", "the window did not show the flood in time");
        return;
    }
    const double added = static_cast<double>(ResidentBytes() - flood.nResidentBefore);
    ReportFigure("MemoryPerReceivedByte", added / static_cast<double>(flood.nSent), "B/B");
    std::printf("the log holds %zu characters\n", dlg.m_strReceive.GetLength());
    const bool bExact = LogHoldsStream(dlg.m_strReceive, stream, flood.nSent);
    const bool bShowsLog = SameText(ReadBoxBack(dlg), dlg.m_strReceive);
    if (!bShowsLog)
        std::printf("the box does not hold exactly the log\n");
    ReportFigure("HugeFloodLogExact", bExact && bShowsLog, "yes=1");
}

void Measure() {
    const CFloodStream stream;
    const std::size_t nBytes = ScaledBenchBytes("FLOOD", kFloodMB);
    const std::size_t nHugeBytes = ScaledBenchBytes("HUGE_FLOOD", kHugeFloodMB);
    // The first huge flood is checked whole and not timed: the first flood
    // of a program, and the first to keep a gigabyte, run slower than the
    // ones after them. Then the flood of 256 MB, which lasts a quarter of a
    // second and swings with the shared machine's load, and the huge flood
    // take turns: the figure is the middle of the turns' ratios. Every huge
    // flood counts for the longest time without a repaint.
    double longestGapMs = 0;
    std::printf("a flood of %zu bytes, checked whole\n", nHugeBytes);
    ShownFloodRate(stream, nHugeBytes, CStartCommand(),
                   [&](CMainDlg& dlg, const FloodOutcome& flood) {
                       longestGapMs = flood.longestGapMs;
                       CheckHugeFlood(dlg, stream, flood);
                   });
    std::printf("floods of %zu bytes and of %zu bytes in turn\n", nBytes, nHugeBytes);
    const RatesCompared compared = CompareRatesInTurns(
        kTurns, [&](int) { return ShownFloodRate(stream, nBytes); },
        [&](int) {
            return ShownFloodRate(stream, nHugeBytes, CStartCommand(),
                                  [&](CMainDlg&, const FloodOutcome& flood) {
                                      longestGapMs = std::max(longestGapMs, flood.longestGapMs);
                                  });
        });
    ReportFigure("HugeFloodLongestPaintGapMs", longestGapMs, "ms");
    if (!compared.bMeasured) {
        ReportUnmeasured("HugeFloodRateOfFlood", "a flood was not shown in time");
        return;
    }
    ReportFigure("HugeFloodRate", compared.rate, "MB/s");
    ReportFigure("HugeFloodRateOfFlood", compared.ratio, "x");
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
