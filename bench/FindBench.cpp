// Finding in a large log (1 GB, WIRELET_BENCH_FIND_MB) in the receive box,
// through its find window (Ctrl+F, the text typed, Enter), the caret at the
// top of the log:
// - FindNextNearMs: a match 1 MB below the caret, from Enter until the box
//   selects it;
// - FindWholePassMs: a text that is nowhere, from Enter until the window says
//   "Not found." (the whole log passed once);
// - FindScanOfMemmem: that pass's rate over the rate of the C library's
//   memmem looking for the same text in the same bytes, in the same run;
// - FindLongestFrameMs: the longest time the event loop was kept from its
//   events during that pass;
// - FindBytesWholePassMs: with Bytes (hex), bytes that no read holds, from
//   Enter until the window says "Not found.", once 1 GB received more (reads
//   of 64 KiB, over 5 GB of dump text) is in the log: every read's bytes
//   searched once.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LargeLog.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ReceiveBox.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string.h>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 1000;
constexpr std::size_t kNearBytes = 1000 * 1000;
// The bytes pass runs over 1 GB received, in reads of 64 KiB, added to the log.
constexpr std::size_t kBytesPassReceived = std::size_t{1000} * 1000 * 1000;
constexpr std::size_t kBytesPassRead = std::size_t{64} << 10;
constexpr auto kSetUpTimeout = 900s;
constexpr auto kFindTimeout = 120s;
// Letters the log's dumps seldom hold, so that the figures measure the scan
// rather than the comparing of near misses.
const char* const kNearText = "zebra crossing";
const char* const kNowhereText = "zebra crosswalk";
// Bytes the log's reads do not hold (checked before the search), as typed.
const char* const kNowhereBytes = "DE AD BE EF";
const char* const kNowhereBytesRaw = "\xDE\xAD\xBE\xEF";

struct FindWindow {
    QLineEdit* pWhat = nullptr;
    QLabel* pStatus = nullptr;
    QCheckBox* pBytes = nullptr;
};

FindWindow OpenFind(QWidget* pBox) {
    PressInBox(pBox, Qt::Key_F, Qt::ControlModifier);
    FindWindow window;
    if (auto* pDialog = pBox->findChild<QDialog*>()) {
        window.pWhat = pDialog->findChild<QLineEdit*>();
        window.pStatus = pDialog->findChild<QLabel*>(QStringLiteral("status"));
        window.pBytes = pDialog->findChild<QCheckBox*>(QStringLiteral("bytes"));
    }
    return window;
}

bool HasSelection(QWidget* pBox) {
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pBox);
    QAccessibleTextInterface* pText = pAccessible ? pAccessible->textInterface() : nullptr;
    return pText && pText->selectionCount() > 0;
}

// Types what into the find window and presses Enter; runs the event loop
// until done() and returns the milliseconds from Enter, and the longest time
// between two looks at done(), or -1 when done() never held.
double FindAndWait(const FindWindow& window, const char* pszWhat, const std::function<bool()>& done,
                   double& longestFrameMs) {
    window.pWhat->clear();
    QTest::keyClicks(window.pWhat, QString::fromLatin1(pszWhat));
    BenchClock::time_point last = BenchClock::now();
    const BenchClock::time_point start = last;
    longestFrameMs = 0;
    QTest::keyClick(window.pWhat, Qt::Key_Return);
    const bool bDone = RunEventsUntil(
        [&] {
            longestFrameMs = std::max(longestFrameMs, SecondsSince(last) * 1e3);
            last = BenchClock::now();
            return done();
        },
        kFindTimeout);
    return bDone ? SecondsSince(start) * 1e3 : -1;
}

void MeasureFind(CMainDlg& dlg, std::size_t nLogSize) {
    QWidget* pBox = ReceiveBox(dlg);
    const std::size_t nFar = nLogSize > kNearBytes ? nLogSize - kNearBytes : 0;
    const bool bSetUp = pBox && GrowLog(dlg, nFar, kSetUpTimeout) &&
                        (dlg.m_strReceive.Insert0(std::string(kNearText) + "\r\n"), true) &&
                        GrowLog(dlg, kNearBytes, kSetUpTimeout);
    if (!bSetUp) {
        ReportUnmeasured("FindNextNearMs", "the window could not be set up");
        return;
    }
    FocusBox(pBox);
    const FindWindow window = OpenFind(pBox);
    if (!window.pWhat || !window.pStatus || !window.pBytes) {
        ReportUnmeasured("FindNextNearMs", "the box opened no find window");
        return;
    }
    // The box's accessible interface is made at the first question; made
    // now, the figures leave it out.
    if (HasSelection(pBox)) {
        ReportUnmeasured("FindNextNearMs", "the box had a selection before the search");
        return;
    }
    double frameMs = 0;
    const double nearMs = FindAndWait(
        window, kNearText, [&] { return HasSelection(pBox); }, frameMs);
    if (nearMs < 0)
        ReportUnmeasured("FindNextNearMs", "the match was not selected");
    else
        ReportFigure("FindNextNearMs", nearMs, "ms");

    const double passMs = FindAndWait(
        window, kNowhereText,
        [&] { return window.pStatus->text() == QStringLiteral("Not found."); }, frameMs);
    if (passMs < 0) {
        ReportUnmeasured("FindWholePassMs", "the window did not say the text was not found");
        return;
    }
    ReportFigure("FindWholePassMs", passMs, "ms");
    ReportFigure("FindLongestFrameMs", frameMs, "ms");

    const std::string_view log = dlg.m_strReceive.View();
    const BenchClock::time_point start = BenchClock::now();
    const void* pHit = memmem(log.data(), log.size(), kNowhereText, std::strlen(kNowhereText));
    const double memmemMs = SecondsSince(start) * 1e3;
    std::printf("memmem over the same %zu bytes: %.1f ms%s\n", log.size(), memmemMs,
                pHit ? " (and found it)" : "");
    ReportFigure("FindScanOfMemmem", memmemMs / passMs, "ratio");

    // Reads hold copies of the block one after the other.
    if ((LogBlockBytes() + LogBlockBytes()).find(kNowhereBytesRaw) != std::string::npos) {
        ReportUnmeasured("FindBytesWholePassMs", "the log's reads hold the bytes looked for");
        return;
    }
    if (!GrowLog(dlg, LogOfReceived(kBytesPassReceived, kBytesPassRead), kSetUpTimeout)) {
        ReportUnmeasured("FindBytesWholePassMs", "the window could not be set up");
        return;
    }
    window.pBytes->setChecked(true);
    const double bytesMs = FindAndWait(
        window, kNowhereBytes,
        [&] { return window.pStatus->text() == QStringLiteral("Not found."); }, frameMs);
    if (bytesMs < 0)
        ReportUnmeasured("FindBytesWholePassMs", "the window did not say the bytes were not found");
    else
        ReportFigure("FindBytesWholePassMs", bytesMs, "ms");
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("FIND", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureFind(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
