// Start-up of the real program. This program is built from the program's own
// application object (app/MainApp.cpp) and, when its environment holds
// WIRELET_BENCH_STARTUP_CHILD, starts the way the program does (AfxWinMain),
// with one addition made from outside the program's code: a watch on the Qt
// application, installed as the application object is made, that notes when
// the main window is first shown and first painted and, after the window has
// sat idle for a second, the resident memory; then it closes the window
// through its close box and the program ends as usual.
//
// Otherwise it starts itself that way, offscreen, three to seven times (more
// while 30 s last), and measures each start from the moment just before the
// process is made (so the time includes loading the program and its
// libraries) to the first show of the window. Figures: the median time to the
// window shown, to its first paint, and the median idle resident memory.

#include "bench/support/ChildProcess.h"
#include "bench/support/Clocks.h"
#include "bench/support/Figures.h"
#include "bench/support/ProcessMemory.h"
#include "platform/window/WinApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using namespace std::chrono_literals;

constexpr char kChildMark[] = "WIRELET_BENCH_STARTUP_CHILD";
constexpr std::size_t kMinStarts = 3;
constexpr std::size_t kMaxStarts = 7;
constexpr auto kStartsTime = 30s;
constexpr auto kStartTimeout = 30s;
constexpr int kIdleMilliseconds = 1000;
constexpr int kGiveUpMilliseconds = 20000;

long long Nanoseconds(BenchClock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// In the started program: notes the first window's first show and paint.
class CStartupWatch : public QObject {
protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (!pWidget || !pWidget->isWindow())
            return false;
        if (pEvent->type() == QEvent::Show && !m_pWindow) {
            m_pWindow = pWidget;
            m_shown = BenchClock::now();
        } else if (pEvent->type() == QEvent::Paint && pWidget == m_pWindow && !m_bPainted) {
            m_bPainted = true;
            m_painted = BenchClock::now();
            QTimer::singleShot(kIdleMilliseconds, this, [this] { ReportAndClose(); });
        }
        return false;
    }

private:
    void ReportAndClose() {
        std::printf("%lld %lld %zu\n", Nanoseconds(m_shown), Nanoseconds(m_painted),
                    ResidentBytes());
        std::fflush(stdout);
        m_pWindow->close();
    }

    QWidget* m_pWindow = nullptr;
    bool m_bPainted = false;
    BenchClock::time_point m_shown;
    BenchClock::time_point m_painted;
};

void InstallStartupWatch() {
    auto* pWatch = new CStartupWatch;
    pWatch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(pWatch);
    // A program that never shows its window ends here, unmeasured.
    QTimer::singleShot(kGiveUpMilliseconds, [] { std::_Exit(2); });
}

void MeasureStarts(const std::string& self) {
    std::vector<double> shown, painted, resident;
    const BenchClock::time_point first = BenchClock::now();
    while (shown.size() < kMaxStarts &&
           (shown.size() < kMinStarts || BenchClock::now() - first < kStartsTime)) {
        const BenchClock::time_point start = BenchClock::now();
        const CChildRun run =
            RunChild(self, {self}, {std::string(kChildMark) + "=1", "QT_QPA_PLATFORM=offscreen"},
                     kStartTimeout);
        std::istringstream result(run.output);
        long long shownAt = 0, paintedAt = 0;
        std::size_t residentBytes = 0;
        if (!run.bFinished || !(result >> shownAt >> paintedAt >> residentBytes)) {
            ReportUnmeasured("StartupShown", "the program did not start and end as expected");
            return;
        }
        shown.push_back(static_cast<double>(shownAt - Nanoseconds(start)) * 1e-6);
        painted.push_back(static_cast<double>(paintedAt - Nanoseconds(start)) * 1e-6);
        resident.push_back(static_cast<double>(residentBytes) * 1e-6);
    }
    std::printf("%zu starts\n", shown.size());
    ReportFigure("StartupShown", Median(shown), "ms");
    ReportFigure("StartupFirstPaint", Median(painted), "ms");
    ReportFigure("StartupIdleRSS", Median(resident), "MB");
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv(kChildMark)) {
        qAddPreRoutine(InstallStartupWatch);
        return AfxWinMain(argc, argv);
    }
    MeasureStarts(argv[0]);
    return 0;
}
