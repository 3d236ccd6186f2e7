// A flood into the real window, and the memory it leaves. One peer, on a
// thread of its own, sends as fast as it can for 10 s to the window listening
// on 127.0.0.1, then closes. The window is given up to 60 s more to log the
// rest and the close and to show the whole log in its box (after that it is
// made to stop listening, which drops what it has not read). Measured: the
// bytes per second that reached the box (over the time until it showed them
// all), and those that reached the log variable; the longest time the window
// went without a repaint meanwhile (paints of the window and of its receive
// box); whether the dumps in the log, read back into bytes, are exactly the
// bytes sent, each once and in order; whether the box shows exactly the log.
// Then the resident memory that the flood added per MB of log text, and the
// growth of resident memory while the window sits idle for 4 s. Last, what the
// text widget alone takes in of the same dumps, for comparison.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchPeer.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/TextWidgetCeiling.h"
#include "format/HexDump.h"
#include "res/resource.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kFloodTime = 10s;
constexpr auto kFinishTimeout = 60s;
constexpr std::chrono::milliseconds kIdleTime = 4s;
constexpr auto kIdleSample = 500ms;
constexpr std::chrono::milliseconds kCeilingTime = 3s;
constexpr std::size_t kSendSize = 64 << 10;
constexpr double kMB = 1e6;

// The bytes of the flood: byte i of the stream is Byte(i), random bytes
// repeating with a prime period, so that no send and no read lines up with it.
class CFloodStream {
public:
    static constexpr std::size_t kPeriod = 65537;

    CFloodStream() : m_bytes(2 * kPeriod, '\0') {
        std::mt19937 random(0xF100D);
        for (std::size_t i = 0; i < kPeriod; ++i)
            m_bytes[i] = m_bytes[i + kPeriod] = static_cast<char>(random());
    }
    // kSendSize bytes of the stream from position nAt on.
    const char* At(std::size_t nAt) const { return m_bytes.data() + nAt % kPeriod; }
    char Byte(std::size_t nAt) const { return m_bytes[nAt % kPeriod]; }

private:
    std::string m_bytes;
};

static_assert(kSendSize <= CFloodStream::kPeriod);

// The flooding peer: connects, sends for kFloodTime, closes.
class CFloodPeer {
public:
    explicit CFloodPeer(const CFloodStream& stream) : m_stream(stream) {}
    ~CFloodPeer() {
        if (m_thread.joinable())
            m_thread.join();
    }

    void Start(unsigned port) {
        m_thread = std::thread([this, port] { Run(port); });
    }
    bool IsDone() const { return m_bDone.load(); }
    bool HasFailed() const { return m_bFailed.load(); }
    std::size_t Sent() const { return m_nSent.load(); }

private:
    void Run(unsigned port) {
        CBenchPeer peer;
        if (!peer.Connect(port)) {
            m_bFailed = true;
            m_bDone = true;
            return;
        }
        // A send that finds no room gives up after a while, so that the
        // flood ends on time even when the window has stopped reading.
        peer.LimitSendWait(100ms);
        const BenchClock::time_point end = BenchClock::now() + kFloodTime;
        while (BenchClock::now() < end) {
            const long sent = peer.Send(m_stream.At(m_nSent), kSendSize);
            if (sent < 0) {
                m_bFailed = true;
                break;
            }
            m_nSent += static_cast<std::size_t>(sent);
        }
        peer.Close();
        m_bDone = true;
    }

    const CFloodStream& m_stream;
    std::thread m_thread;
    std::atomic<std::size_t> m_nSent{0};
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFailed{false};
};

// The newest line of the log says that a connection closed.
bool LogEndsWithClose(const CString& log) {
    const std::string_view text = log.View();
    return text.substr(0, text.find("\r\n")).find(" - Connection Closed: ") !=
           std::string_view::npos;
}

// How many bytes of the stream the data of the log holds, oldest first, each
// in its place: the count of bytes up to the first that is wrong or unreadable
// (said on the output), or all of them.
std::size_t BytesInPlace(const CLogReading& reading, const CFloodStream& stream) {
    std::size_t nAt = 0;
    for (auto it = reading.entries.rbegin(); it != reading.entries.rend(); ++it) {
        for (const char byte : it->bytes) {
            if (byte != stream.Byte(nAt)) {
                std::printf("the log differs from the bytes sent at byte %zu\n", nAt);
                return nAt;
            }
            ++nAt;
        }
    }
    if (reading.nUnreadable > 0)
        std::printf("the log has %zu unreadable lines\n", reading.nUnreadable);
    return reading.nUnreadable > 0 ? 0 : nAt;
}

// Resident memory while the window sits idle: the largest rise over the first
// sample, in bytes.
double IdleGrowth() {
    const std::size_t first = ResidentBytes();
    std::size_t highest = first;
    for (auto left = kIdleTime; left > 0ms; left -= kIdleSample) {
        RunEventsFor(kIdleSample);
        highest = std::max(highest, ResidentBytes());
    }
    return static_cast<double>(highest - first);
}

// Whether the box shows exactly the text (a CR LF shown as one line break).
bool BoxShowsText(const QPlainTextEdit* pBox, std::string_view text) {
    const QString shown = pBox->toPlainText();
    qsizetype nAt = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (nAt >= shown.size() || shown[nAt++] != QLatin1Char(text[i]))
            return false;
    }
    return nAt == shown.size();
}

// Once the box shows the whole log: the memory that the log added since
// residentBefore, per byte of log text, and the growth while idle.
void MeasureMemory(const CMainDlg& dlg, std::size_t residentBefore) {
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("MemoryPerLogMB", added / dlg.m_strReceive.GetLength(), "MB/MB");
    ReportFigure("MemoryIdleGrowth", IdleGrowth() / kMB, "MB");
}

// Reads the log back and checks it against the stream that was sent
// (bLogged: the log holds the close, so all data came), and the box against
// the log (bShown: the box has caught up with it).
void CheckLog(const CMainDlg& dlg, const CFloodStream& stream, std::size_t nSent, bool bLogged,
              bool bShown) {
    const CLogReading reading = ReadLog(dlg.m_strReceive.View());
    const std::size_t nInPlace = BytesInPlace(reading, stream);
    std::printf("%zu bytes sent, %zu in the log, the first %zu of them in place\n", nSent,
                reading.nDataBytes, nInPlace);
    if (bLogged)
        ReportFigure("FloodLogExact", nInPlace == nSent && reading.nDataBytes == nSent, "yes=1");
    else
        ReportUnmeasured("FloodLogExact", "the log did not take all data in time");
    if (bShown)
        ReportFigure("FloodBoxShowsLog", BoxShowsText(ReceiveBox(dlg), dlg.m_strReceive.View()),
                     "yes=1");
    else
        ReportUnmeasured("FloodBoxShowsLog", "the box did not catch up in time");
}

// The rate that Qt's text widget alone reaches with the same dumps, and the
// flood's rate as a share of it.
void ReportCeiling(const QPlainTextEdit* pBox, const CFloodStream& stream, double rate) {
    CString strDump;
    HexDumpInto(reinterpret_cast<const unsigned char*>(stream.At(0)), kSendSize, strDump);
    const double ceiling = TextWidgetCeiling(pBox, strDump.View(), kSendSize, kCeilingTime);
    ReportFigure("FloodBoxCeiling", ceiling, "MB/s");
    ReportFigure("FloodRateOfCeiling", rate / ceiling, "x");
}

void Flood(CMainDlg& dlg) {
    const unsigned port = ListenOnLoopback(dlg);
    const QPlainTextEdit* pBox = ReceiveBox(dlg);
    if (port == 0 || !pBox) {
        ReportUnmeasured("FloodRate", "the window is not listening");
        return;
    }
    CPaintWatch paints;
    paints.Watch(dlg.GetWidget());
    paints.Watch(pBox->viewport());
    RunEventsFor(500ms);
    const std::size_t residentBefore = ResidentBytes();

    const CFloodStream stream;
    CFloodPeer peer(stream);
    const BenchClock::time_point start = BenchClock::now();
    BenchClock::time_point logged = start;
    bool bLogged = false;
    CLogFront front(dlg.m_strReceive);
    peer.Start(port);
    // First the log holds the close (after all data), then the box shows it.
    const bool bShown = RunEventsUntil(
        [&] {
            front.TakeNew();
            if (!bLogged && peer.IsDone() && dlg.m_cbPeers.GetCount() == 0 &&
                LogEndsWithClose(dlg.m_strReceive)) {
                bLogged = true;
                logged = BenchClock::now();
            }
            return bLogged && static_cast<std::size_t>(pBox->document()->characterCount()) ==
                                  front.ShownCharacters();
        },
        kFloodTime + kFinishTimeout);
    const BenchClock::time_point end = BenchClock::now();
    if (!bShown) {
        // The rest would take too long: the window stops listening, which
        // drops the connection and what it still holds.
        ClickButton(dlg, IDC_SHUTDOWN);
    }
    if (!RunEventsUntil([&] { return peer.IsDone(); }, kFinishTimeout) || peer.HasFailed()) {
        ReportUnmeasured("FloodRate", "the peer failed");
        return;
    }
    const CPaintWatch::CGap gap = paints.LongestGap(start, end);
    std::printf("%zu paints in %.1f s; the longest gap began %.2f s after the start\n",
                paints.Count(), SecondsBetween(start, end), gap.start);
    ReportFigure("FloodLongestPaintGap", gap.seconds * 1e3, "ms");
    const double nBytes = static_cast<double>(peer.Sent());
    if (bLogged)
        ReportFigure("FloodRateIntoLog", nBytes / SecondsBetween(start, logged) / kMB, "MB/s");
    const double rate = nBytes / SecondsBetween(start, end) / kMB;
    if (bShown) {
        ReportFigure("FloodRate", rate, "MB/s");
        MeasureMemory(dlg, residentBefore);
    } else {
        ReportUnmeasured("FloodRate", "the box did not show the whole log in time");
        ReportUnmeasured("MemoryPerLogMB", "the box did not show the whole log in time");
    }
    CheckLog(dlg, stream, peer.Sent(), bLogged, bShown);
    if (bShown)
        ReportCeiling(pBox, stream, rate);
}

void Measure() {
    RunMainWindow([](CMainDlg& dlg) {
        Flood(dlg);
        dlg.EndDialog(IDCANCEL);
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
