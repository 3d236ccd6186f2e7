#include "bench/support/WindowFlood.h"

#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/FreshMemory.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/LogText.h"
#include "bench/support/MainWindow.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <cstdio>

namespace {

using namespace std::chrono_literals;

constexpr double kMB = 1e6;
constexpr std::size_t kLogPartSize = std::size_t{64} << 20;
// A flood keeps about its bytes and a twentieth more; the memory made ready
// for it is its bytes, an eighth more and a few megabytes.
constexpr std::size_t kReadyShare = 8;
constexpr std::size_t kReadyExtra = std::size_t{4} << 20;

// The time the window is given for the whole flood: a minute, and a second
// for every MB (the pace of the slowest box measured here, with room).
std::chrono::seconds FloodTimeout(std::size_t nBytes) {
    return 60s + std::chrono::seconds(static_cast<long long>(static_cast<double>(nBytes) / kMB));
}

} // namespace

FloodOutcome FloodWindow(CMainDlg& dlg, const CFloodStream& stream, std::size_t nBytes,
                         bool bReadyMemory) {
    FloodOutcome outcome;
    const unsigned port = ListenOnLoopback(dlg);
    QWidget* pBox = ReceiveBox(dlg);
    if (port == 0 || !pBox)
        return outcome;
    CPaintWatch paints;
    paints.Watch(dlg.GetWidget());
    paints.Watch(BoxViewport(pBox));
    RunEventsFor(500ms);
    outcome.nResidentBefore = ResidentBytes();
    if (bReadyMemory)
        std::printf("fresh memory made ready at %.0f MB/s\n",
                    ReadyFreshMemory(nBytes + nBytes / kReadyShare + kReadyExtra));

    CFloodPeer peer(stream);
    const BenchClock::time_point start = BenchClock::now();
    BenchClock::time_point logged = start;
    CLogFront front(dlg.m_strReceive);
    peer.Start(port, nBytes);
    // First the log holds the close (after all data), then the box shows it.
    outcome.bShown = RunEventsUntil(
        [&] {
            front.Advance();
            if (!outcome.bLogged && peer.IsDone() && dlg.m_cbPeers.GetCount() == 0 &&
                NewestLineIsClose(LogHead(dlg.m_strReceive))) {
                outcome.bLogged = true;
                logged = BenchClock::now();
            }
            // Asked on every pass, as a client watching the box would: the
            // box's count follows the log as it grows instead of counting a
            // whole flood at the end.
            return BoxHoldsLog(pBox, BoxCharacters(pBox), front) && outcome.bLogged;
        },
        FloodTimeout(nBytes));
    const BenchClock::time_point end = BenchClock::now();
    if (!outcome.bShown) {
        // The rest would take too long: the window stops listening, which
        // drops the connection and what it still holds.
        peer.Stop();
        ClickButton(dlg, IDC_SHUTDOWN);
    }
    if (!RunEventsUntil([&] { return peer.IsDone(); }, 60s) || peer.HasFailed())
        return outcome;
    outcome.bRan = true;
    const CPaintWatch::CGap gap = paints.LongestGap(start, end);
    std::printf("%zu paints in %.1f s; the longest gap began %.2f s after the start\n",
                paints.Count(), SecondsBetween(start, end), gap.start);
    outcome.longestGapMs = gap.seconds * 1e3;
    outcome.nSent = peer.Sent();
    outcome.secondsToLog = SecondsBetween(start, logged);
    outcome.secondsToShow = SecondsBetween(start, end);
    return outcome;
}

double ShownFloodRate(const CFloodStream& stream, std::size_t nBytes, const CStartCommand& start,
                      const std::function<void(CMainDlg&, const FloodOutcome&)>& after) {
    double rate = 0;
    RunMainWindow(
        [&](CMainDlg& dlg) {
            const FloodOutcome flood = FloodWindow(dlg, stream, nBytes, true);
            if (flood.bRan && flood.bShown)
                rate = static_cast<double>(flood.nSent) / flood.secondsToShow / kMB;
            if (after)
                after(dlg, flood);
            dlg.EndDialog(IDCANCEL);
        },
        start);
    return rate;
}

bool LogHoldsStream(const CString& log, const CFloodStream& stream, std::size_t nSent) {
    std::size_t nAt = 0;
    std::size_t nDataBytes = 0;
    std::size_t nUnreadable = 0;
    // A part at a time, the oldest first, so that the text of a log of
    // gigabytes is never made whole.
    const bool bSame = ReadLogParts(log, kLogPartSize, [&](std::string_view part) {
        const CLogReading reading = ReadLog(part);
        nDataBytes += reading.nDataBytes;
        nUnreadable += reading.nUnreadable;
        for (auto it = reading.entries.rbegin(); it != reading.entries.rend(); ++it) {
            for (const char byte : it->bytes) {
                if (byte != stream.Byte(nAt)) {
                    std::printf("the log differs from the bytes sent at byte %zu\n", nAt);
                    return false;
                }
                ++nAt;
            }
        }
        return true;
    });
    std::printf("%zu bytes sent, %zu in the log\n", nSent, nDataBytes);
    if (nUnreadable > 0)
        std::printf("the log has %zu unreadable lines\n", nUnreadable);
    return bSame && nUnreadable == 0 && nAt == nSent && nDataBytes == nSent;
}
