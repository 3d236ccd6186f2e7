// Undo of the deletion of a whole large log (1 GB, WIRELET_BENCH_UNDO_LOG_MB)
// in the receive box: the window's log is grown by blocks of the log's own
// form and shown in the box, the box gets the focus, and Ctrl+A, Delete
// empties it. Measured:
// - UndoExtraMB: the resident memory that the deletion added, the undo step
//   that keeps the log's pieces among it;
// - UndoDeleteAllMs: Ctrl+Z, from the key press until the box holds the
//   whole log again and has painted it.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/MainWindow.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"

#include <QWidget>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 1000;
constexpr auto kSetUpTimeout = 900s;
constexpr auto kSettleTime = 200ms;
constexpr auto kUndoTimeout = 10s;

void MeasureUndo(CMainDlg& dlg, std::size_t nLogSize) {
    QWidget* pBox = ReceiveBox(dlg);
    if (!pBox || !GrowLog(dlg, nLogSize, kSetUpTimeout)) {
        ReportUnmeasured("UndoDeleteAllMs", "the window could not be set up");
        return;
    }
    FocusBox(pBox);
    RunEventsFor(kSettleTime);
    const long nLog = BoxCharacters(pBox);

    const std::size_t residentBefore = ResidentBytes();
    PressInBox(pBox, Qt::Key_A, Qt::ControlModifier);
    PressInBox(pBox, Qt::Key_Delete, Qt::NoModifier);
    RunEventsFor(kSettleTime);
    if (BoxCharacters(pBox) != 0) {
        ReportUnmeasured("UndoDeleteAllMs", "Ctrl+A, Delete left text in the box");
        return;
    }
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("UndoExtraMB", added / 1e6, "MB");

    // Timed until the box paints after the key; what a screen reader counts
    // of the text put back is asked only afterwards, as the check that the
    // whole log is back.
    CPaintWatch paints;
    paints.Watch(BoxViewport(pBox));
    const std::size_t nPaintsBefore = paints.Count();
    const BenchClock::time_point start = BenchClock::now();
    PressInBox(pBox, Qt::Key_Z, Qt::ControlModifier);
    const bool bPainted =
        RunEventsUntil([&] { return paints.Count() > nPaintsBefore; }, kUndoTimeout);
    const double ms = SecondsSince(start) * 1e3;
    RunEventsFor(kSettleTime);
    if (!bPainted || BoxCharacters(pBox) != nLog) {
        std::printf("after Ctrl+Z the box holds %ld characters, not %ld\n", BoxCharacters(pBox),
                    nLog);
        ReportUnmeasured("UndoDeleteAllMs", "Ctrl+Z did not show the log again");
        return;
    }
    ReportFigure("UndoDeleteAllMs", ms, "ms");
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("UNDO_LOG", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureUndo(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
