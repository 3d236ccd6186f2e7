// A flood into the real window, and the memory it leaves. First, for
// comparison, the flood goes into a plain blocking reader on the same
// loopback. Then one peer, on a thread of its own, sends the same bytes (256 MB,
// WIRELET_BENCH_FLOOD_MB) as fast as the window takes them to the window
// listening on 127.0.0.1, and closes. The window is given time to log the rest
// and the close and to show the whole log in its box (after that it is made to
// stop listening, which drops what it has not read). Measured: the bytes per
// second that reached the box (over the time until it showed them all), and
// those that reached the log variable; the longest time the window went
// without a repaint meanwhile (paints of the window and of its receive box);
// whether the dumps in the log, read back into bytes, are exactly the bytes
// sent, each once and in order; whether the box, read back the window's own
// way, holds exactly the log. Then the resident memory that the flood added
// per MB of log text, and the growth of resident memory while the window sits
// idle for 4 s. Last, what a bare text widget takes in of the same dumps. The
// box's rate is reported over that widget's and over the plain reader's.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/LoopbackReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "bench/support/TextWidgetCeiling.h"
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

// The time the window is given for the whole flood: a minute, and a second
// for every MB (the pace of the slowest box measured here, with room).
std::chrono::seconds FloodTimeout(std::size_t nBytes) {
    return 60s + std::chrono::seconds(static_cast<long long>(static_cast<double>(nBytes) / kMB));
}

// How many bytes of the stream the data of the log holds, oldest first, each
// in its place: the count of bytes up to the first that is wrong or unreadable
// (said on the output), or all of them.
std::size_t BytesInPlace(const CLogReading& reading, const CFloodStream& stream) {
    std::size_t nAt = 0;
    for (auto it = reading.entries.rbegin(); it != reading.entries.rend(); ++it) {
        for (const char byte : it->bytes) {
            if (byte != stream.Byte(nAt)) {
                std::printf("the log differs from the bytes sent at byte %zu\n", nAt);
                return nAt;
            }
            ++nAt;
        }
    }
    if (reading.nUnreadable > 0)
        std::printf("the log has %zu unreadable lines\n", reading.nUnreadable);
    return reading.nUnreadable > 0 ? 0 : nAt;
}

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

// Reads the log back and checks it against the stream that was sent
// (bLogged: the log holds the close, so all data came), and the box against
// the log (bShown: the box has caught up with it).
void CheckLog(const CMainDlg& dlg, const CFloodStream& stream, std::size_t nSent, bool bLogged,
              bool bShown) {
    const CLogReading reading = ReadLog(dlg.m_strReceive.View());
    const std::size_t nInPlace = BytesInPlace(reading, stream);
    std::printf("%zu bytes sent, %zu in the log, the first %zu of them in place\n", nSent,
                reading.nDataBytes, nInPlace);
    if (bLogged)
        ReportFigure("FloodLogExact", nInPlace == nSent && reading.nDataBytes == nSent, "yes=1");
    else
        ReportUnmeasured("FloodLogExact", "the log did not take all data in time");
    if (bShown)
        ReportFigure("FloodBoxShowsLog", ReadBoxBack(dlg) == dlg.m_strReceive, "yes=1");
    else
        ReportUnmeasured("FloodBoxShowsLog", "the box did not catch up in time");
}

// The window's rate over what a bare text widget takes in of the same dumps
// and over what a plain reader takes in of the same flood.
void ReportRatios(const QWidget* pBox, const CFloodStream& stream, double rate,
                  double loopbackRate) {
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
}

void Flood(CMainDlg& dlg, const CFloodStream& stream, std::size_t nBytes, double loopbackRate) {
    const unsigned port = ListenOnLoopback(dlg);
    QWidget* pBox = ReceiveBox(dlg);
    if (port == 0 || !pBox) {
        ReportUnmeasured("FloodRateOfCeiling", "the window is not listening");
        return;
    }
    CPaintWatch paints;
    paints.Watch(dlg.GetWidget());
    paints.Watch(BoxViewport(pBox));
    RunEventsFor(500ms);
    const std::size_t residentBefore = ResidentBytes();

    CFloodPeer peer(stream);
    const BenchClock::time_point start = BenchClock::now();
    BenchClock::time_point logged = start;
    bool bLogged = false;
    CLogFront front(dlg.m_strReceive);
    peer.Start(port, nBytes);
    // First the log holds the close (after all data), then the box shows it.
    const bool bShown = RunEventsUntil(
        [&] {
            front.TakeNew();
            if (!bLogged && peer.IsDone() && dlg.m_cbPeers.GetCount() == 0 &&
                NewestLineIsClose(dlg.m_strReceive.View())) {
                bLogged = true;
                logged = BenchClock::now();
            }
            // Asked on every pass, as a client watching the box would: the
            // box's count follows the log as it grows instead of counting a
            // whole flood at the end.
            const long nShown = BoxCharacters(pBox);
            return bLogged && front.IsShownBy(nShown);
        },
        FloodTimeout(nBytes));
    const BenchClock::time_point end = BenchClock::now();
    if (!bShown) {
        // The rest would take too long: the window stops listening, which
        // drops the connection and what it still holds.
        peer.Stop();
        ClickButton(dlg, IDC_SHUTDOWN);
    }
    if (!RunEventsUntil([&] { return peer.IsDone(); }, 60s) || peer.HasFailed()) {
        ReportUnmeasured("FloodRateOfCeiling", "the peer failed");
        return;
    }
    const CPaintWatch::CGap gap = paints.LongestGap(start, end);
    std::printf("%zu paints in %.1f s; the longest gap began %.2f s after the start\n",
                paints.Count(), SecondsBetween(start, end), gap.start);
    ReportFigure("FloodLongestPaintGap", gap.seconds * 1e3, "ms");
    const double nSent = static_cast<double>(peer.Sent());
    if (bLogged)
        ReportFigure("FloodRateIntoLog", nSent / SecondsBetween(start, logged) / kMB, "MB/s");
    const double rate = nSent / SecondsBetween(start, end) / kMB;
    if (bShown) {
        ReportFigure("FloodRateShown", rate, "MB/s");
        MeasureMemory(dlg, residentBefore);
    } else {
        ReportUnmeasured("FloodRateOfCeiling", "the box did not show the whole log in time");
        ReportUnmeasured("MemoryPerLogMB", "the box did not show the whole log in time");
    }
    CheckLog(dlg, stream, peer.Sent(), bLogged, bShown);
    if (bShown)
        ReportRatios(pBox, stream, rate, loopbackRate);
}

void Measure() {
    const std::size_t nBytes = ScaledBenchBytes("FLOOD", kFloodMB);
    std::printf("a flood of %zu bytes\n", nBytes);
    const CFloodStream stream;
    const double loopbackRate = LoopbackReadRate(stream, nBytes);
    if (loopbackRate > 0)
        ReportFigure("FloodLoopbackRate", loopbackRate, "MB/s");
    RunMainWindow([&](CMainDlg& dlg) {
        Flood(dlg, stream, nBytes, loopbackRate);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
