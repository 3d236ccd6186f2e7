// A flood into the real window, and the memory it leaves. One peer, on a
// thread of its own, sends as fast as it can for 10 s to the window listening
// on 127.0.0.1, then closes. The window is given up to 20 s more to log the
// rest and the close (after that it is made to stop listening, which drops
// what it has not read). Measured: the bytes that reached the log per second
// of that time; the longest time the window went without a repaint meanwhile
// (paints of the window and of its receive box); whether the dumps in the
// log, read back into bytes, are exactly the bytes sent, each once and in
// order. Then, with the box showing the whole log: the resident memory that
// the flood added per MB of log text, and the growth of resident memory while
// the window sits idle for 4 s.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchPeer.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/LogReader.h"
#include "bench/support/MainWindow.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMemory.h"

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
constexpr auto kDrainTimeout = 20s;
constexpr auto kSettleTimeout = 60s;
constexpr std::chrono::milliseconds kIdleTime = 4s;
constexpr auto kIdleSample = 500ms;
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

// With the box showing the whole log: the memory that the log added since
// residentBefore, per byte of log text, and the growth while idle.
void MeasureMemory(const CMainDlg& dlg, std::size_t residentBefore) {
    const QPlainTextEdit* pBox = ReceiveBox(dlg);
    const int nShown = static_cast<int>(ShownLength(dlg.m_strReceive.View()) + 1);
    if (!RunEventsUntil([&] { return pBox->document()->characterCount() == nShown; },
                        kSettleTimeout)) {
        ReportUnmeasured("MemoryPerLogMB", "the box did not come to show the whole log");
        return;
    }
    const double added = static_cast<double>(ResidentBytes()) - residentBefore;
    ReportFigure("MemoryPerLogMB", added / dlg.m_strReceive.GetLength(), "MB/MB");
    ReportFigure("MemoryIdleGrowth", IdleGrowth() / kMB, "MB");
}

void Flood(CMainDlg& dlg) {
    const unsigned port = ListenOnLoopback(dlg);
    if (port == 0 || !ReceiveBox(dlg)) {
        ReportUnmeasured("FloodRate", "the window is not listening");
        return;
    }
    CPaintWatch paints;
    paints.Watch(dlg.GetWidget());
    paints.Watch(ReceiveBox(dlg)->viewport());
    RunEventsFor(500ms);
    const std::size_t residentBefore = ResidentBytes();

    const CFloodStream stream;
    CFloodPeer peer(stream);
    const BenchClock::time_point start = BenchClock::now();
    peer.Start(port);
    const bool bDrained = RunEventsUntil(
        [&] {
            return peer.IsDone() && dlg.m_cbPeers.GetCount() == 0 &&
                   LogEndsWithClose(dlg.m_strReceive);
        },
        kFloodTime + kDrainTimeout);
    const BenchClock::time_point end = BenchClock::now();
    if (!bDrained) {
        // The rest would take too long: the window stops listening, which
        // drops the connection and what it still holds.
        ClickButton(dlg, IDC_SHUTDOWN);
    }
    if (!RunEventsUntil([&] { return peer.IsDone(); }, kDrainTimeout) || peer.HasFailed()) {
        ReportUnmeasured("FloodRate", "the peer failed");
        return;
    }
    const double seconds = SecondsBetween(start, end);
    ReportFigure("FloodLongestPaintGap", paints.LongestGap(start, end) * 1e3, "ms");
    MeasureMemory(dlg, residentBefore);

    const CLogReading reading = ReadLog(dlg.m_strReceive.View());
    std::printf("%zu bytes sent in %.0f s; %zu reached the log within %.1f s; %zu paints\n",
                peer.Sent(), std::chrono::duration<double>(kFloodTime).count(), reading.nDataBytes,
                seconds, paints.Count());
    ReportFigure("FloodRate", static_cast<double>(reading.nDataBytes) / seconds / kMB, "MB/s");
    const std::size_t nInPlace = BytesInPlace(reading, stream);
    if (bDrained)
        ReportFigure("FloodLogExact", nInPlace == peer.Sent() && reading.nDataBytes == nInPlace,
                     "yes=1");
    else
        ReportUnmeasured("FloodLogExact", std::to_string(nInPlace) +
                                              " bytes in place in the log, "
                                              "the rest did not come in time");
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
