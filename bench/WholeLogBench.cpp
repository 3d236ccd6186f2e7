// Actions on the whole of a large log (1 GB, WIRELET_BENCH_WHOLE_LOG_MB) in
// the receive box: the window's log is grown by blocks of the log's own form
// and shown in the box, the box gets the focus. Measured, each from the key
// press until control returns to the event loop:
// - LongTextRequestMs: a screen reader's request for the box's whole text
//   through the accessible text interface (its answer is cut to a maximum);
// - SelectAllMs: Ctrl+A;
// - CopyAllMs: Ctrl+A, Ctrl+C, and CopyAllExtraMB, the resident memory that
//   they added;
// - PasteLargeMs: Ctrl+V of what was just copied, at the end of the log;
// - CutAllMs: Ctrl+A, Ctrl+X of the log and the pasted copy;
// - DeleteAllMs: Ctrl+V of the cut text, then Ctrl+A, Delete;
// - SendAfterDeleteMs: a click on Send, which reads the emptied box back
//   into the log and gives the log's storage up.
// After each action the box is asked, as a screen reader asks, for its
// length and its first line; the longest of these answers is printed.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"
#include "res/resource.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 1000;
constexpr auto kSetUpTimeout = 900s;
constexpr auto kSettleTime = 200ms;

QAccessibleTextInterface* TextInterface(QWidget* pBox) {
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pBox);
    return pAccessible ? pAccessible->textInterface() : nullptr;
}

// Milliseconds that action takes until it returns.
double MillisecondsOf(const std::function<void()>& action) {
    const BenchClock::time_point start = BenchClock::now();
    action();
    return SecondsSince(start) * 1e3;
}

class CWholeLog {
public:
    CWholeLog(QWidget* pBox, QAccessibleTextInterface* pText) : m_pBox(pBox), m_pText(pText) {}

    // Runs one action, reports its figure, lets the window settle and asks
    // what a screen reader asks next; false (said on the output) when the
    // box's length is not then nCharacters.
    bool Step(const char* pszFigure, const std::function<void()>& action, long nCharacters) {
        const double ms = MillisecondsOf(action);
        RunEventsFor(kSettleTime);
        long nAnswered = -1;
        const double answerMs = MillisecondsOf([&] {
            nAnswered = m_pText->characterCount();
            m_pText->text(0, 80);
        });
        m_worstAnswerMs = std::max(m_worstAnswerMs, answerMs);
        if (nAnswered != nCharacters) {
            std::printf("%s: the box holds %ld characters, not %ld\n", pszFigure, nAnswered,
                        nCharacters);
            ReportUnmeasured(pszFigure, "the action did not do what it should");
            return false;
        }
        ReportFigure(pszFigure, ms, "ms");
        std::printf("then a screen reader's question answered in %.1f ms\n", answerMs);
        return true;
    }

    void Press(Qt::Key key) { PressInBox(m_pBox, key, Qt::ControlModifier); }
    double WorstAnswerMs() const { return m_worstAnswerMs; }

private:
    QWidget* m_pBox;
    QAccessibleTextInterface* m_pText;
    double m_worstAnswerMs = 0;
};

void MeasureWholeLog(CMainDlg& dlg, std::size_t nLogSize) {
    QWidget* pBox = ReceiveBox(dlg);
    QAccessibleTextInterface* pText = pBox ? TextInterface(pBox) : nullptr;
    if (!pText || !GrowLog(dlg, nLogSize, kSetUpTimeout)) {
        ReportUnmeasured("LongTextRequestMs", "the window could not be set up");
        return;
    }
    FocusBox(pBox);
    RunEventsFor(kSettleTime);
    const long nLog = pText->characterCount();

    QString answer;
    const double requestMs = MillisecondsOf([&] { answer = pText->text(0, nLog); });
    std::printf("the whole text asked for: %lld of %ld units given\n",
                static_cast<long long>(answer.size()), nLog);
    if (answer.isEmpty())
        ReportUnmeasured("LongTextRequestMs", "the request got no text");
    else
        ReportFigure("LongTextRequestMs", requestMs, "ms");

    CWholeLog log(pBox, pText);
    if (!log.Step(
            "SelectAllMs", [&] { log.Press(Qt::Key_A); }, nLog))
        return;
    log.Press(Qt::Key_End);
    const std::size_t residentBefore = ResidentBytes();
    if (!log.Step(
            "CopyAllMs",
            [&] {
                log.Press(Qt::Key_A);
                log.Press(Qt::Key_C);
            },
            nLog))
        return;
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("CopyAllExtraMB", added / 1e6, "MB");
    log.Press(Qt::Key_End);
    if (!log.Step(
            "PasteLargeMs", [&] { log.Press(Qt::Key_V); }, 2 * nLog))
        return;
    if (!log.Step(
            "CutAllMs",
            [&] {
                log.Press(Qt::Key_A);
                log.Press(Qt::Key_X);
            },
            0))
        return;
    log.Press(Qt::Key_V);
    if (!log.Step(
            "DeleteAllMs",
            [&] {
                log.Press(Qt::Key_A);
                PressInBox(pBox, Qt::Key_Delete, Qt::NoModifier);
            },
            0))
        return;
    if (!log.Step(
            "SendAfterDeleteMs",
            [&] { QTest::mouseClick(dlg.GetDlgItem(IDC_SEND)->GetWidget(), Qt::LeftButton); }, 0))
        return;
    std::printf("longest answer to a screen reader after an action: %.1f ms\n",
                log.WorstAnswerMs());
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("WHOLE_LOG", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureWholeLog(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
