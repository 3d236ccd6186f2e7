// Log to File under a flood. A 256 MB flood (WIRELET_BENCH_FLOOD_MB) is shown
// by a window with a log file on and by one without, in the same run, each a
// window of its own (bench/support/WindowFlood.h), three times in turn: the
// best rate with the file over the best without, and whether each file then
// held every entry (as many bytes as its log). Then a 64 MB flood (WIRELET_BENCH_SLOW_DISK_MB)
// into a window whose log file is a pipe that nobody reads, a disk that
// stalls for good: the longest time the window went without a repaint.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/MainWindow.h"
#include "bench/support/WindowFlood.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kFloodMB = 256;
constexpr double kSlowDiskMB = 64;
constexpr double kMB = 1e6;
// Rounds of the flood with and without the file.
constexpr int kRounds = 3;
// How long the file may take after the window showed the flood.
constexpr qint64 kFileSettleMs = 120000;

CStartCommand LoggingTo(const QString& path) {
    CStartCommand start;
    start.m_log.m_strFile = CString(path.toLocal8Bit().constData());
    return start;
}

// The rate at which the window showed a flood of nBytes, in MB/s (0 when it
// did not show it all); after runs on the window once the flood is shown.
double RateShown(const CFloodStream& stream, std::size_t nBytes, const CStartCommand& start,
                 const std::function<void(CMainDlg&, const FloodOutcome&)>& after) {
    double rate = 0;
    RunMainWindow(
        [&](CMainDlg& dlg) {
            const FloodOutcome flood = FloodWindow(dlg, stream, nBytes);
            if (flood.bRan && flood.bShown)
                rate = static_cast<double>(flood.nSent) / flood.secondsToShow / kMB;
            after(dlg, flood);
            dlg.EndDialog(IDCANCEL);
        },
        start);
    return rate;
}

// Whether the file came to hold as many bytes as the log before the
// deadline, the window's loop running meanwhile.
bool FileHoldsLog(const CMainDlg& dlg, const QString& path) {
    const auto nLog = static_cast<qint64>(dlg.m_strReceive.GetLength());
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(path).size() < nLog && clock.elapsed() < kFileSettleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 nFile = QFileInfo(path).size();
    std::printf("the log holds %lld characters, the file %lld\n", static_cast<long long>(nLog),
                static_cast<long long>(nFile));
    return nFile == nLog;
}

void MeasureFileOfFlood(const CFloodStream& stream, const QTemporaryDir& dir) {
    const std::size_t nBytes = ScaledBenchBytes("FLOOD", kFloodMB);
    // A flood of a quarter of a second swings with whatever else the shared
    // machine does: the two kinds take turns, and each counts its best.
    double rate = 0;
    double fileRate = 0;
    bool bHoldsAll = true;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        const QString path = dir.filePath(QStringLiteral("flood%1.log").arg(nRound));
        std::printf("a flood of %zu bytes without a log file, then with one\n", nBytes);
        const double roundRate =
            RateShown(stream, nBytes, CStartCommand(), [](CMainDlg&, const FloodOutcome&) {});
        bool bHolds = false;
        const double roundFileRate =
            RateShown(stream, nBytes, LoggingTo(path), [&](CMainDlg& dlg, const FloodOutcome&) {
                bHolds = FileHoldsLog(dlg, path);
            });
        if (roundRate <= 0 || roundFileRate <= 0) {
            ReportUnmeasured("FloodWithFileLogOfFlood", "a flood was not shown in time");
            return;
        }
        std::printf("without the file %.1f MB/s, with it %.1f MB/s\n", roundRate, roundFileRate);
        rate = std::max(rate, roundRate);
        fileRate = std::max(fileRate, roundFileRate);
        bHoldsAll = bHoldsAll && bHolds;
        QFile::remove(path);
    }
    ReportFigure("FloodWithFileLogRate", fileRate, "MB/s");
    ReportFigure("FloodWithFileLogOfFlood", fileRate / rate, "x");
    ReportFigure("FloodWithFileLogHoldsAll", bHoldsAll, "yes=1");
}

void MeasureSlowDisk(const CFloodStream& stream, const QTemporaryDir& dir) {
    const std::size_t nBytes = ScaledBenchBytes("SLOW_DISK", kSlowDiskMB);
    const QByteArray path = dir.filePath(QStringLiteral("stalled")).toLocal8Bit();
    // A pipe that is open for reading, so that the log file opens at once,
    // and that nobody reads: its writes stall once it is full.
    if (mkfifo(path.constData(), 0600) != 0) {
        ReportUnmeasured("LogFileSlowDiskLongestFrameMs", "no pipe could be made");
        return;
    }
    const int nReader = open(path.constData(), O_RDONLY | O_NONBLOCK);
    std::printf("a flood of %zu bytes with the log file on a stalled pipe\n", nBytes);
    RateShown(stream, nBytes, LoggingTo(QString::fromLocal8Bit(path)),
              [](CMainDlg&, const FloodOutcome& flood) {
                  if (!flood.bRan || !flood.bShown) {
                      ReportUnmeasured("LogFileSlowDiskLongestFrameMs",
                                       "the flood was not shown in time");
                      return;
                  }
                  ReportFigure("LogFileSlowDiskLongestFrameMs", flood.longestGapMs, "ms");
              });
    // The writer stays blocked on the pipe to the program's end; the reader
    // is kept open so that it never sees a broken pipe.
    static_cast<void>(nReader);
}

void Measure() {
    const CFloodStream stream;
    const QTemporaryDir dir;
    MeasureFileOfFlood(stream, dir);
    MeasureSlowDisk(stream, dir);
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
