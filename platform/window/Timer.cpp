#include "platform/window/Timer.h"

#include "platform/window/Window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace {

using TimerKey = std::pair<HWND, UINT>;

// The timers belong to the application object, so that none outlives it
// (a window's end leaves its timers to their next tick).
std::map<TimerKey, QPointer<QTimer>>& Timers() {
    static std::map<TimerKey, QPointer<QTimer>> timers;
    return timers;
}

void Tick(HWND hWnd, UINT nIDEvent) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (!pWnd) {
        // The window went without stopping it: the timer goes once this
        // tick is over, as it is still inside its own signal.
        KillTimer(hWnd, nIDEvent);
        return;
    }
    AfxCallWndProc(pWnd, WM_TIMER, nIDEvent, 0);
}

} // namespace

BOOL SetTimer(HWND hWnd, UINT nIDEvent, UINT nElapse) {
    if (!CWnd::FromHandle(hWnd))
        return FALSE;
    QPointer<QTimer>& pTimer = Timers()[{hWnd, nIDEvent}];
    if (!pTimer) {
        pTimer = new QTimer(QCoreApplication::instance());
        QObject::connect(pTimer, &QTimer::timeout, [hWnd, nIDEvent] { Tick(hWnd, nIDEvent); });
    }
    pTimer->start(static_cast<int>(std::min<UINT>(nElapse, INT32_MAX)));
    return TRUE;
}

BOOL KillTimer(HWND hWnd, UINT nIDEvent) {
    const auto it = Timers().find({hWnd, nIDEvent});
    if (it == Timers().end())
        return FALSE;
    // A timer may be stopped inside its own tick: it is deleted once the
    // event loop has left its signal.
    if (QTimer* pTimer = it->second) {
        pTimer->stop();
        pTimer->deleteLater();
    }
    Timers().erase(it);
    return TRUE;
}
