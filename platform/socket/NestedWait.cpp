#include "platform/socket/NestedWait.h"

#include "NotificationHold.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace {

void (*g_pBegin)() = nullptr;
void (*g_pPass)() = nullptr;
void (*g_pEnd)() = nullptr;
// The waits in progress, and whether they were asked to end early.
int g_nWaits = 0;
bool g_bEndEarly = false;

// Runs the hooks around one wait, however it ends.
class CHookedWait {
public:
    CHookedWait() {
        if (g_pBegin)
            g_pBegin();
    }
    ~CHookedWait() {
        if (g_pEnd)
            g_pEnd();
    }
    CHookedWait(const CHookedWait&) = delete;
    CHookedWait& operator=(const CHookedWait&) = delete;
};

// Counts one wait in progress; the end of the outermost one ends a request
// to end early, so that it never reaches a later wait.
class CCountedWait {
public:
    CCountedWait() { ++g_nWaits; }
    ~CCountedWait() {
        if (--g_nWaits == 0)
            g_bEndEarly = false;
    }
    CCountedWait(const CCountedWait&) = delete;
    CCountedWait& operator=(const CCountedWait&) = delete;
};

} // namespace

void wirelet::SetNestedWaitHooks(void (*pBegin)(), void (*pPass)(), void (*pEnd)()) {
    g_pBegin = pBegin;
    g_pPass = pPass;
    g_pEnd = pEnd;
}

void wirelet::EndWaits() {
    if (g_nWaits == 0)
        return;
    g_bEndEarly = true;
    // The request may come from a pass that goes back to sleep afterwards.
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
        pDispatcher->wakeUp();
}

bool WaitInNestedLoop(const std::function<bool()>& isDone, WaitEnd end) {
    // Declared in this order, the count ends first, then the hold of
    // notifications, so that held notifications are dispatched before held
    // commands run.
    const CHookedWait hooks;
    const CNotificationHold notificationsHeld;
    const CCountedWait counted;
    while (!isDone()) {
        if (g_bEndEarly && end == WaitEnd::Early)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (g_pPass)
            g_pPass();
    }
    return true;
}
