// What one keystroke in the receive box costs later, with a large log (1 GB,
// WIRELET_BENCH_EDITED_LOG_MB). The window listens on 127.0.0.1 with one peer,
// its log is grown by blocks of the log's own form and shown in the box. Then
// a character is typed into the box, so that the box no longer shows the log
// as it is, and the peer sends a small message: measured is the time from the
// send to the box having painted the message's entry in front of the edited
// text, the typed character kept (EditedRefreshMs). Then
// another character is typed and the Send command is clicked, which reads the
// boxes, both characters with them, back into their variables before it
// sends: measured is the time the command takes (EditedReadBackMs), and the
// resident memory that the two keystrokes and the read-back added
// (EditedMemoryMB).

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchPeer.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/BoxWatch.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "res/resource.h"

#include <cstdio>
#include <string_view>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 1000;
constexpr auto kSetUpTimeout = 900s;
// As long as the box in place before this one needed for a 1 GB log, and more.
constexpr std::chrono::milliseconds kStepTimeout = 600s;
constexpr std::string_view kMessage = "one small message\r\n";

// Types one character into the box and waits until the box has painted it;
// false (said on the output) when it does not.
bool TypeOne(QWidget* pBox, const CBoxWatch& watch) {
    const long nBefore = BoxCharacters(pBox);
    const double seconds = SecondsToPaint(
        watch, [pBox] { TypeInBox(pBox, 'x'); },
        [&] { return watch.PaintedCharacters() == nBefore + 1; }, kStepTimeout);
    if (seconds < 0) {
        std::printf("the typed character was not shown\n");
        return false;
    }
    std::printf("a character typed and shown in %.1f ms\n", seconds * 1e3);
    return true;
}

// The time from the peer's message to the box showing the refreshed log, in
// seconds; -1 (said on the output) when that did not come.
double RefreshAfterEdit(CMainDlg& dlg, CBenchPeer& peer, const CBoxWatch& watch) {
    CLogFront front(dlg.m_strReceive);
    std::size_t nArrived = 0;
    const double seconds = SecondsToPaint(
        watch,
        [&] {
            if (!peer.SendAll(kMessage.data(), kMessage.size()))
                std::printf("the peer could not send\n");
        },
        [&] {
            nArrived += ReadLog(front.TakeNew(), false).nDataBytes;
            // The box holds the log and the character typed into it.
            return nArrived >= kMessage.size() && front.IsShownBy(watch.PaintedCharacters() - 1);
        },
        kStepTimeout);
    if (seconds < 0)
        std::printf("the box did not show the refreshed log in time\n");
    return seconds;
}

// The time of the Send command, which reads the boxes back, in seconds; -1
// (said on the output) when it did not read the receive box back, with the
// nTyped characters typed into it since it was last read.
double ReadBackAfterEdit(CMainDlg& dlg, std::size_t nTyped) {
    const std::size_t nLogBefore = dlg.m_strReceive.GetLength();
    const BenchClock::time_point start = BenchClock::now();
    ClickButton(dlg, IDC_SEND);
    const double seconds = SecondsSince(start);
    if (dlg.m_strReceive.GetLength() != nLogBefore + nTyped) {
        std::printf("the Send command did not read the typed character back\n");
        return -1;
    }
    return seconds;
}

void MeasureEdited(CMainDlg& dlg, std::size_t nLogSize) {
    const unsigned port = ListenOnLoopback(dlg);
    QWidget* pBox = ReceiveBox(dlg);
    CBenchPeer peer;
    if (port == 0 || !pBox || !peer.Connect(port) ||
        !RunEventsUntil([&] { return dlg.m_cbPeers.GetCount() == 1; }, 60s) ||
        !GrowLog(dlg, nLogSize, kSetUpTimeout)) {
        ReportUnmeasured("EditedRefreshMs", "the window could not be set up");
        return;
    }
    const CBoxWatch watch(pBox);
    FocusBox(pBox);
    RunEventsFor(200ms);
    const std::size_t residentBefore = ResidentBytes();
    const double refresh = TypeOne(pBox, watch) ? RefreshAfterEdit(dlg, peer, watch) : -1;
    if (refresh < 0) {
        ReportUnmeasured("EditedRefreshMs", "the refresh after a keystroke was not seen");
        return;
    }
    ReportFigure("EditedRefreshMs", refresh * 1e3, "ms");
    // Both characters typed are read back: the refresh kept the first.
    const double readBack = TypeOne(pBox, watch) ? ReadBackAfterEdit(dlg, 2) : -1;
    if (readBack < 0) {
        ReportUnmeasured("EditedReadBackMs", "the read-back after a keystroke was not seen");
        return;
    }
    ReportFigure("EditedReadBackMs", readBack * 1e3, "ms");
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("EditedMemoryMB", added / 1e6, "MB");
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("EDITED_LOG", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureEdited(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
