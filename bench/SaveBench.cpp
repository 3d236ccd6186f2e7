// Save As of a large log (1 GB, WIRELET_BENCH_SAVE_LOG_MB) from the receive
// box: the window's log is grown by blocks of the log's own form and shown in
// the box, the box gets the focus, and Ctrl+S saves it to a new file in a
// fresh folder (the folder the system's temporary files go to), named in the
// desktop's file dialog as a person would. Measured:
// - SaveRateOfCopy: the save's rate (from the file named in the dialog until
//   the file is in place, flushed to the disk) over that of cp copying the
//   saved file to another in the same folder, in the same run, until the
//   copy is flushed to the disk too (sync --data), so that both rates are
//   the disk's rather than one of them the page cache's;
// - SaveExtraMB: the most resident memory the save added while it ran, over
//   what the process held when the file was named.
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/FileDialogAnswer.h"
#include "bench/support/LargeLog.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ReceiveBox.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

constexpr double kLogMB = 1000;
constexpr auto kSetUpTimeout = 900s;
constexpr auto kSaveTimeout = 600s;
constexpr auto kSettleTime = 200ms;

void MeasureSave(CMainDlg& dlg, std::size_t nLogSize) {
    QWidget* pBox = ReceiveBox(dlg);
    QTemporaryDir folder;
    if (!pBox || !folder.isValid() || !GrowLog(dlg, nLogSize, kSetUpTimeout)) {
        ReportUnmeasured("SaveRateOfCopy", "the window could not be set up");
        return;
    }
    const QString saved = folder.filePath(QStringLiteral("saved.log"));
    CFileDialogAnswer answer(saved);
    FocusBox(pBox);
    RunEventsFor(kSettleTime);

    const std::size_t residentBefore = ResidentBytes();
    std::size_t residentMost = 0;
    PressInBox(pBox, Qt::Key_S, Qt::ControlModifier);
    const bool bSaved = RunEventsUntil(
        [&] {
            residentMost = std::max(residentMost, ResidentBytes());
            return QFileInfo::exists(saved);
        },
        kSaveTimeout);
    const double saveSeconds = SecondsSince(answer.Answered());
    const auto nSaved = static_cast<std::size_t>(QFileInfo(saved).size());
    if (!bSaved || nSaved < nLogSize) {
        std::printf("the save wrote %zu bytes of at least %zu\n", nSaved, nLogSize);
        ReportUnmeasured("SaveRateOfCopy", "the save did not write the log");
        return;
    }
    std::printf("the file dialog added %.1f MB\n",
                (static_cast<double>(answer.ResidentThen()) - residentBefore) / 1e6);
    const std::size_t residentAdded =
        residentMost > answer.ResidentThen() ? residentMost - answer.ResidentThen() : 0;
    ReportFigure("SaveExtraMB", static_cast<double>(residentAdded) / 1e6, "MB");

    const std::string copy =
        QFile::encodeName(folder.filePath(QStringLiteral("copy.log"))).toStdString();
    const BenchClock::time_point copyStart = BenchClock::now();
    const CChildRun cp =
        RunChild("/bin/cp", {"cp", QFile::encodeName(saved).toStdString(), copy}, {}, kSaveTimeout);
    // The save is timed until its file is on the disk; so is the copy.
    const CChildRun flush = cp.bFinished
                                ? RunChild("/bin/sync", {"sync", "--data", copy}, {}, kSaveTimeout)
                                : CChildRun{};
    const double copySeconds = SecondsSince(copyStart);
    if (!cp.bFinished || !flush.bFinished) {
        ReportUnmeasured("SaveRateOfCopy", "cp or the flush of its copy did not finish");
        return;
    }
    std::printf("saved %zu bytes in %.2f s, cp copied them and the copy was flushed in %.2f s\n",
                nSaved, saveSeconds, copySeconds);
    ReportFigure("SaveRateOfCopy", copySeconds / saveSeconds, "x");
}

void Measure() {
    const std::size_t nLogSize = ScaledBenchBytes("SAVE_LOG", kLogMB);
    std::printf("a log of %zu bytes\n", nLogSize);
    RunMainWindow([&](CMainDlg& dlg) {
        MeasureSave(dlg, nLogSize);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
