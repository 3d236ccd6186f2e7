// User actions during a flood while a screen reader follows the window. With
// the load of the accessibility bridge in place (see ScreenReaderLoad), the
// window listens on 127.0.0.1 and a peer sends 200 MB
// (WIRELET_BENCH_ACCESSIBLE_FLOOD_MB) as fast as the window takes it. Until
// the box shows the whole log, a key press in the send box is posted again
// and again, each a quarter of a second after the last was answered;
// measured is the time from posting it until the send box, having handled
// it, paints. The
// figure is the worst of them (FloodActionMsAccessible); a few actions before
// the flood give the time at rest, for comparison.

#include "bench/support/ActionProbe.h"
#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/Figures.h"
#include "bench/support/FloodPeer.h"
#include "bench/support/LogFront.h"
#include "bench/support/LogReader.h"
#include "bench/support/LogText.h"
#include "bench/support/MainWindow.h"
#include "bench/support/ReceiveBox.h"
#include "bench/support/ScreenReaderLoad.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double kFloodMB = 200;
constexpr int kActionsAtRest = 3;
constexpr auto kActionGap = 250ms;
constexpr auto kActionTimeout = 60s;

// The time the window is given for the whole flood: a minute, and a second
// for every MB.
std::chrono::seconds FloodTimeout(std::size_t nBytes) {
    return 60s + std::chrono::seconds(static_cast<long long>(static_cast<double>(nBytes) / 1e6));
}

// Posts one action and runs the window until it is answered; its time in
// seconds (at least the timeout when it was not answered).
double TimeAction(CActionProbe& probe, char letter) {
    probe.Post(letter);
    RunEventsUntil([&] { return probe.IsAnswered(); }, kActionTimeout);
    return probe.Seconds();
}

double Worst(const std::vector<double>& times) {
    return times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

void FloodWithActions(CMainDlg& dlg, std::size_t nBytes) {
    const unsigned port = ListenOnLoopback(dlg);
    QWidget* pBox = ReceiveBox(dlg);
    CWnd* pSendBox = dlg.GetDlgItem(IDC_SEND_TEXT);
    if (port == 0 || !pBox || !pSendBox) {
        ReportUnmeasured("FloodActionMsAccessible", "the window is not listening");
        return;
    }
    CActionProbe probe(pSendBox->GetWidget(), BoxViewport(pSendBox->GetWidget()));
    std::vector<double> atRest;
    for (int i = 0; i < kActionsAtRest; ++i) {
        atRest.push_back(TimeAction(probe, 'a'));
        RunEventsFor(kActionGap);
    }

    const CFloodStream stream;
    CFloodPeer peer(stream);
    CLogFront front(dlg.m_strReceive);
    const BenchClock::time_point end = BenchClock::now() + FloodTimeout(nBytes);
    peer.Start(port, nBytes);
    std::vector<double> during;
    const auto isOver = [&] {
        front.Advance();
        return peer.IsDone() && dlg.m_cbPeers.GetCount() == 0 &&
               NewestLineIsClose(LogHead(dlg.m_strReceive)) && front.IsShownBy(BoxCharacters(pBox));
    };
    while (!isOver() && BenchClock::now() < end) {
        during.push_back(TimeAction(probe, static_cast<char>('a' + during.size() % 26)));
        RunEventsFor(kActionGap);
    }
    const bool bOver = isOver();
    peer.Stop();
    ClickButton(dlg, IDC_SHUTDOWN);
    std::printf("%zu actions during the flood (median %.1f ms), %zu of %zu bytes sent%s\n",
                during.size(), Median(during) * 1e3, peer.Sent(), nBytes,
                bOver ? "" : "; the box did not catch up in time");
    ReportFigure("ActionMsAtRestAccessible", Worst(atRest) * 1e3, "ms");
    if (during.empty())
        ReportUnmeasured("FloodActionMsAccessible", "no action fell within the flood");
    else
        ReportFigure("FloodActionMsAccessible", Worst(during) * 1e3, "ms");
}

void Measure() {
    const std::size_t nBytes = ScaledBenchBytes("ACCESSIBLE_FLOOD", kFloodMB);
    std::printf("a flood of %zu bytes\n", nBytes);
    const CScreenReaderLoad load;
    if (!load.IsActive()) {
        ReportUnmeasured("FloodActionMsAccessible", "accessibility could not be switched on");
        return;
    }
    RunMainWindow([&](CMainDlg& dlg) {
        FloodWithActions(dlg, nBytes);
        dlg.EndDialog(IDCANCEL);
    });
    std::printf("the screen reader's load: %zu events, %.2f s, %zu bytes of text passed on\n",
                load.Events(), load.Seconds(), load.TextBytes());
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchApplication(argc, argv, Measure);
}
