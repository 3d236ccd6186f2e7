// Send File from the window. A 1 GB file (WIRELET_BENCH_SEND_FILE_MB), written
// into a fresh temporary folder and removed afterwards, is sent from the
// window's send box (Ctrl+Shift+O, the path named in the desktop's file
// dialog) to a peer on 127.0.0.1 that reads as fast as it can; the same file
// is sent by a plain blocking sender (read(), write()) to the same kind of
// peer on the same loopback, before and after, in the same run. Measured:
// - SendFileRateOfLoopback: the window's rate (from the file named in the
//   dialog until the peer read every byte) over the plain sender's (the
//   better of its two runs);
// - SendFileExtraMB: the most resident memory the send added while it ran,
//   over what the process held when the file was named;
// - SendFileLongestFrameMs: the longest time the window's event loop was
//   kept from its events meanwhile.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/BoxKeys.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/FileDialogAnswer.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/SinkPeer.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double kFileMB = 1000;
constexpr auto kSendTimeout = 600s;
constexpr auto kSampleEvery = 20ms;

// Writes nBytes of every byte value to path; false when it could not.
bool WriteFile(const QString& path, std::size_t nBytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7 + i / 256);
    for (std::size_t nLeft = nBytes; nLeft > 0;) {
        const std::size_t n = std::min(nLeft, block.size());
        if (file.write(block.data(), static_cast<qint64>(n)) != static_cast<qint64>(n))
            return false;
        nLeft -= n;
    }
    return true;
}

struct WindowSend {
    double rate = 0; // MB/s; 0 when the send did not complete
    double extraMB = 0;
    double longestFrameMs = 0;
};

WindowSend SendFromWindow(CMainDlg& dlg, const QString& path, std::size_t nBytes) {
    WindowSend send;
    const unsigned port = ListenOnLoopback(dlg);
    CSinkPeer sink;
    CWnd* pSendBox = dlg.GetDlgItem(IDC_SEND_TEXT);
    if (port == 0 || !pSendBox || !sink.Start(port, nBytes) ||
        !RunEventsUntil([&] { return dlg.m_cbPeers.GetCount() == 1; }, 10s))
        return send;
    dlg.m_cbPeers.SetCurSel(0);
    CFileDialogAnswer answer(path);
    FocusBox(pSendBox->GetWidget());
    std::size_t residentMost = 0;
    BenchClock::time_point last;
    BenchClock::time_point lastSample;
    bool bSending = false;
    double longestMs = 0;
    // The file dialog runs inside the key press: the send starts when it
    // returns, and the frames are counted from there.
    PressInBox(pSendBox->GetWidget(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    const bool bDone = RunEventsUntil(
        [&] {
            const BenchClock::time_point now = BenchClock::now();
            if (bSending)
                longestMs = std::max(longestMs, SecondsBetween(last, now) * 1e3);
            bSending = answer.IsAnswered();
            last = now;
            // Reading the process's memory takes a while: sampled, so that
            // the measuring does not slow the window.
            if (now - lastSample >= kSampleEvery) {
                residentMost = std::max(residentMost, ResidentBytes());
                lastSample = now;
            }
            return sink.IsDone();
        },
        kSendTimeout);
    sink.Wait();
    if (!bDone || !answer.IsAnswered() || sink.Read() != nBytes) {
        std::printf("the peer read %zu bytes of %zu\n", sink.Read(), nBytes);
        return send;
    }
    send.rate =
        static_cast<double>(nBytes) / SecondsBetween(answer.Answered(), sink.DoneAt()) / 1e6;
    send.extraMB = residentMost > answer.ResidentThen()
                       ? static_cast<double>(residentMost - answer.ResidentThen()) / 1e6
                       : 0;
    send.longestFrameMs = longestMs;
    return send;
}

void Measure() {
    const std::size_t nBytes = ScaledBenchBytes("SEND_FILE", kFileMB);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sent.bin"));
    if (!folder.isValid() || !WriteFile(path, nBytes)) {
        ReportUnmeasured("SendFileRateOfLoopback", "the file could not be written");
        return;
    }
    std::printf("a file of %zu bytes\n", nBytes);
    const QByteArray localPath = QFile::encodeName(path);
    const double plainBefore = PlainFileSendRate(localPath.constData(), nBytes);
    WindowSend send;
    RunMainWindow([&](CMainDlg& dlg) {
        send = SendFromWindow(dlg, path, nBytes);
        dlg.EndDialog(IDCANCEL);
    });
    const double plainAfter = PlainFileSendRate(localPath.constData(), nBytes);
    const double plain = std::max(plainBefore, plainAfter);
    std::printf("the window sent at %.0f MB/s, the plain sender at %.0f and %.0f MB/s\n", send.rate,
                plainBefore, plainAfter);
    if (send.rate <= 0 || plain <= 0) {
        ReportUnmeasured("SendFileRateOfLoopback", "a send did not complete");
        return;
    }
    ReportFigure("SendFileRate", send.rate, "MB/s");
    ReportFigure("SendFilePlainRate", plain, "MB/s");
    ReportFigure("SendFileRateOfLoopback", send.rate / plain, "x");
    ReportFigure("SendFileExtraMB", send.extraMB, "MB");
    ReportFigure("SendFileLongestFrameMs", send.longestFrameMs, "ms");
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
