// A flood into the real window, and the memory it leaves. First, for
// comparison, the flood goes into a plain blocking reader on the same
// loopback. Then the same bytes (256 MB, WIRELET_BENCH_FLOOD_MB) flood the
// window (bench/support/WindowFlood.h). Measured: the bytes per
// second that reached the box (over the time until it showed them all), and
// those that reached the log variable; the longest time the window went
// without a repaint meanwhile (paints of the window and of its receive box);
// whether the dumps in the log, read back into bytes, are exactly the bytes
// sent, each once and in order; whether the box, read back the window's own
// way, holds exactly the log. Then the resident memory that the flood added
// per MB of log text, and the growth of resident memory while the window sits
// idle for 4 s. Last, what a bare text widget takes in of the same dumps. The
// box's rate is reported over that widget's, over the plain reader's, and
// over the rate of writing as many bytes into fresh memory (measured before
// the flood), the most a program that keeps every byte it receives can reach
// on this machine.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/FreshMemory.h"
#include "bench/support/LogText.h"
#include "bench/support/LoopbackReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "bench/support/TextWidgetCeiling.h"
#include "bench/support/WindowFlood.h"
#include "format/HexDump.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr double kFloodMB = 256;
constexpr std::chrono::milliseconds kIdleTime = 4s;
constexpr auto kIdleSample = 500ms;
constexpr std::chrono::milliseconds kCeilingTime = 3s;
constexpr double kMB = 1e6;

// Resident memory while the window sits idle: the largest rise over the first
// sample, in bytes.
double IdleGrowth() {
    const std::size_t first = ResidentBytes();
    std::size_t highest = first;
    for (auto left = kIdleTime; left > 0ms; left -= kIdleSample) {
        RunEventsFor(kIdleSample);
        highest = std::max(highest, ResidentBytes());
    }
    return static_cast<double>(highest - first);
}

// Once the box shows the whole log: the memory that the log added since
// residentBefore, per byte of log text, and the growth while idle.
void MeasureMemory(const CMainDlg& dlg, std::size_t residentBefore) {
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("MemoryPerLogMB", added / dlg.m_strReceive.GetLength(), "MB/MB");
    ReportFigure("MemoryIdleGrowth", IdleGrowth() / kMB, "MB");
}

// Checks the log against the stream that was sent (bLogged: the log holds
// the close, so all data came), and the box against the log (bShown: the box
// has caught up with it).
void CheckLog(const CMainDlg& dlg, const CFloodStream& stream, std::size_t nSent, bool bLogged,
              bool bShown) {
    const bool bExact = LogHoldsStream(dlg.m_strReceive, stream, nSent);
    if (bLogged)
        ReportFigure("FloodLogExact", bExact, "yes=1");
    else
        ReportUnmeasured("FloodLogExact", "the log did not take all data in time");
    if (bShown)
        ReportFigure("FloodBoxShowsLog", SameText(ReadBoxBack(dlg), dlg.m_strReceive), "yes=1");
    else
        ReportUnmeasured("FloodBoxShowsLog", "the box did not catch up in time");
}

// The window's rate over what a bare text widget takes in of the same dumps
// and over what a plain reader takes in of the same flood.
void ReportRatios(const QWidget* pBox, const CFloodStream& stream, double rate, double loopbackRate,
                  double freshMemoryRate) {
    CString strDump;
    HexDumpInto(reinterpret_cast<const unsigned char*>(stream.At(0)), CFloodStream::kSendSize,
                strDump);
    const double ceiling =
        TextWidgetCeiling(pBox, strDump.View(), CFloodStream::kSendSize, kCeilingTime);
    ReportFigure("FloodBoxCeiling", ceiling, "MB/s");
    ReportFigure("FloodRateOfCeiling", rate / ceiling, "x");
    if (loopbackRate > 0)
        ReportFigure("FloodRateOfLoopback", rate / loopbackRate, "x");
    else
        ReportUnmeasured("FloodRateOfLoopback", "the plain reader's flood failed");
    if (freshMemoryRate > 0)
        ReportFigure("FloodRateOfFreshMemory", rate / freshMemoryRate, "x");
    else
        ReportUnmeasured("FloodRateOfFreshMemory", "the fresh memory could not be had");
}

void Flood(CMainDlg& dlg, const CFloodStream& stream, std::size_t nBytes, double loopbackRate,
           double freshMemoryRate) {
    const FloodOutcome flood = FloodWindow(dlg, stream, nBytes);
    if (!flood.bRan) {
        ReportUnmeasured("FloodRateOfCeiling", "the window did not listen or the peer failed");
        return;
    }
    ReportFigure("FloodLongestPaintGap", flood.longestGapMs, "ms");
    const double nSent = static_cast<double>(flood.nSent);
    if (flood.bLogged)
        ReportFigure("FloodRateIntoLog", nSent / flood.secondsToLog / kMB, "MB/s");
    const double rate = nSent / flood.secondsToShow / kMB;
    if (flood.bShown) {
        ReportFigure("FloodRateShown", rate, "MB/s");
        MeasureMemory(dlg, flood.nResidentBefore);
    } else {
        ReportUnmeasured("FloodRateOfCeiling", "the box did not show the whole log in time");
        ReportUnmeasured("MemoryPerLogMB", "the box did not show the whole log in time");
    }
    CheckLog(dlg, stream, flood.nSent, flood.bLogged, flood.bShown);
    if (flood.bShown)
        ReportRatios(ReceiveBox(dlg), stream, rate, loopbackRate, freshMemoryRate);
}

void Measure() {
    const std::size_t nBytes = ScaledBenchBytes("FLOOD", kFloodMB);
    std::printf("a flood of %zu bytes\n", nBytes);
    const CFloodStream stream;
    const double loopbackRate = LoopbackReadRate(stream, nBytes);
    if (loopbackRate > 0)
        ReportFigure("FloodLoopbackRate", loopbackRate, "MB/s");
    const double freshMemoryRate = FreshMemoryWriteRate(nBytes);
    if (freshMemoryRate > 0)
        ReportFigure("FreshMemoryWriteRate", freshMemoryRate, "MB/s");
    RunMainWindow([&](CMainDlg& dlg) {
        Flood(dlg, stream, nBytes, loopbackRate, freshMemoryRate);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
