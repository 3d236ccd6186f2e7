#include "platform/window/Timer.h"

#include "platform/window/Window.h"

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace {

using TimerKey = std::pair<HWND, UINT>;

std::map<TimerKey, std::unique_ptr<QTimer>>& Timers() {
    static std::map<TimerKey, std::unique_ptr<QTimer>> timers;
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
    std::unique_ptr<QTimer>& pTimer = Timers()[{hWnd, nIDEvent}];
    if (!pTimer) {
        pTimer = std::make_unique<QTimer>();
        QObject::connect(pTimer.get(), &QTimer::timeout,
                         [hWnd, nIDEvent] { Tick(hWnd, nIDEvent); });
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
    it->second->stop();
    it->second.release()->deleteLater();
    Timers().erase(it);
    return TRUE;
}
