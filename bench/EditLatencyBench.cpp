// Working by hand in a large log (500 MB, WIRELET_BENCH_EDIT_LOG_MB): the
// window's log is grown by blocks of the log's own form and shown in the box,
// the box gets the focus. Measured, each from the key press (or the scroll
// step) to the box's viewport having painted the change:
// - EditTopMs: with the caret at the top (Ctrl+Home), a character typed; the
//   worst of several;
// - EditBottomMs: the same after Ctrl+End, at the bottom of the log;
// - ScrollFrameMaxMs: the vertical scroll bar moved from its minimum to its
//   maximum in about 100 steps, as dragging its thumb across the whole log
//   does; the longest step.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/BoxWatch.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ReceiveBox.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 500;
constexpr int kKeystrokes = 5;
constexpr int kScrollSteps = 100;
constexpr auto kSetUpTimeout = 900s;
constexpr std::chrono::milliseconds kStepTimeout = 60s;
constexpr std::chrono::milliseconds kMoveTimeout = 5s;
constexpr auto kSettleTime = 200ms;

// Types kKeystrokes characters, each once the last one was painted; the
// worst time from a key press to the paint that shows its character, in
// seconds, or -1 (said on the output) when one was not shown in time.
double WorstKeystroke(QWidget* pBox, const CBoxWatch& watch, const char* pszWhere) {
    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        const long nBefore = BoxCharacters(pBox);
        const double seconds = SecondsToPaint(
            watch, [pBox] { TypeInBox(pBox, 'x'); },
            [&] { return watch.PaintedCharacters() == nBefore + 1; }, kStepTimeout);
        if (seconds < 0) {
            std::printf("a character typed at the %s was not shown in time\n", pszWhere);
            return -1;
        }
        times.push_back(seconds);
        RunEventsFor(kSettleTime);
    }
    std::printf("%d characters typed at the %s: median %.2f ms\n", kKeystrokes, pszWhere,
                Median(times) * 1e3);
    return *std::max_element(times.begin(), times.end());
}

// Presses Ctrl with a key that moves the caret, then lets the box paint (a
// caret already in place may not need to).
void MoveCaret(QWidget* pBox, const CBoxWatch& watch, Qt::Key key) {
    SecondsToPaint(
        watch, [&] { PressInBox(pBox, key, Qt::ControlModifier); }, [] { return true; },
        kMoveTimeout);
    RunEventsFor(kSettleTime);
}

// Moves the vertical scroll bar across its range; the longest time from a
// step to the paint after it, in seconds, or -1 (said on the output) when a
// step was not painted in time or there is nothing to scroll.
double LongestScrollStep(QWidget* pBox, const CBoxWatch& watch) {
    QAbstractScrollArea* pArea = BoxScrollArea(pBox);
    QScrollBar* pBar = pArea ? pArea->verticalScrollBar() : nullptr;
    if (!pBar || pBar->maximum() <= pBar->minimum()) {
        std::printf("the box has no vertical scroll bar to drag\n");
        return -1;
    }
    const long long nMinimum = pBar->minimum();
    const long long nRange = static_cast<long long>(pBar->maximum()) - nMinimum;
    double longest = 0;
    int nSteps = 0;
    for (int i = 0; i <= kScrollSteps; ++i) {
        const int nValue = static_cast<int>(nMinimum + nRange * i / kScrollSteps);
        if (nValue == pBar->value())
            continue;
        const double seconds = SecondsToPaint(
            watch, [&] { pBar->setValue(nValue); }, [] { return true; }, kStepTimeout);
        if (seconds < 0) {
            std::printf("scroll step %d was not painted in time\n", i);
            return -1;
        }
        longest = std::max(longest, seconds);
        ++nSteps;
    }
    std::printf("%d scroll steps over a range of %lld\n", nSteps, nRange);
    return longest;
}

void MeasureEdits(CMainDlg& dlg, std::size_t nLogSize) {
    QWidget* pBox = ReceiveBox(dlg);
    if (!pBox || !GrowLog(dlg, nLogSize, kSetUpTimeout)) {
        ReportUnmeasured("EditTopMs", "the log could not be shown");
        return;
    }
    const CBoxWatch watch(pBox);
    FocusBox(pBox);
    RunEventsFor(kSettleTime);
    MoveCaret(pBox, watch, Qt::Key_Home);
    const double top = WorstKeystroke(pBox, watch, "top");
    if (top >= 0)
        ReportFigure("EditTopMs", top * 1e3, "ms");
    MoveCaret(pBox, watch, Qt::Key_End);
    const double bottom = WorstKeystroke(pBox, watch, "bottom");
    if (bottom >= 0)
        ReportFigure("EditBottomMs", bottom * 1e3, "ms");
    MoveCaret(pBox, watch, Qt::Key_Home);
    const double scroll = LongestScrollStep(pBox, watch);
    if (scroll >= 0)
        ReportFigure("ScrollFrameMaxMs", scroll * 1e3, "ms");
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("EDIT_LOG", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureEdits(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
