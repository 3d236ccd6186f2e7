// Log to File under a flood. A 256 MB flood (WIRELET_BENCH_FLOOD_MB) is shown
// by a window with a log file on and by one without, in the same run, each a
// window of its own (bench/support/WindowFlood.h), after a flood that is not
// measured and then five times in turn: the middle of the turns' ratios of
// the rate with the file over the rate without, and whether each file then
// held every entry (as many bytes as its log). Then a 64 MB flood
// (WIRELET_BENCH_SLOW_DISK_MB) into a window whose log file is a pipe that
// nobody reads, a disk that stalls for good: the longest time the window
// went without a repaint.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/RatesInTurns.h"
#include "bench/support/WindowFlood.h"
#include "ui/MainDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kFloodMB = 256;
constexpr double kSlowDiskMB = 64;
// Turns of the flood without the file and with it.
constexpr int kTurns = 5;
// How long the file may take after the window showed the flood.
constexpr qint64 kFileSettleMs = 120000;

CStartCommand LoggingTo(const QString& path) {
    CStartCommand start;
    start.m_log.m_strFile = CString(path.toLocal8Bit().constData());
    return start;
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
    // machine does, and with where the system puts the window's and the
    // peer's threads: the two kinds take turns, and the figure is the middle
    // of the turns' ratios.
    std::printf("a flood of %zu bytes that is not measured, then floods without a log file "
                "and with one in turn\n",
                nBytes);
    ShownFloodRate(stream, nBytes);
    bool bHoldsAll = true;
    const RatesCompared compared = CompareRatesInTurns(
        kTurns, [&](int) { return ShownFloodRate(stream, nBytes); },
        [&](int nTurn) {
            const QString path = dir.filePath(QStringLiteral("flood%1.log").arg(nTurn));
            const double rate = ShownFloodRate(stream, nBytes, LoggingTo(path),
                                               [&](CMainDlg& dlg, const FloodOutcome&) {
                                                   bHoldsAll = FileHoldsLog(dlg, path) && bHoldsAll;
                                               });
            QFile::remove(path);
            return rate;
        });
    if (!compared.bMeasured) {
        ReportUnmeasured("FloodWithFileLogOfFlood", "a flood was not shown in time");
        return;
    }
    ReportFigure("FloodWithFileLogRate", compared.rate, "MB/s");
    ReportFigure("FloodWithFileLogOfFlood", compared.ratio, "x");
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
    ShownFloodRate(stream, nBytes, LoggingTo(QString::fromLocal8Bit(path)),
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
