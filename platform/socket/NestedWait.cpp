#include "platform/socket/NestedWait.h"

#include "platform/socket/NotificationHold.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

void (*g_pBegin)() = nullptr;
void (*g_pEnd)() = nullptr;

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

} // namespace

void wirelet::SetNestedWaitHooks(void (*pBegin)(), void (*pEnd)()) {
    g_pBegin = pBegin;
    g_pEnd = pEnd;
}

void WaitInNestedLoop(const std::function<bool()>& isDone) {
    // Declared in this order, the hold of notifications ends first, so that
    // held notifications are dispatched before held commands run.
    const CHookedWait hooks;
    const CNotificationHold notificationsHeld;
    while (!isDone())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}
