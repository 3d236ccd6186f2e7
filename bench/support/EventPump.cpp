/*
 * Alternates between testing a condition and dispatching a batch of events, with a timer to end a
 * sleep that no event would.
 */
#include "bench/support/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using std::chrono::milliseconds;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Wakes the loop at the end of the time, which may come without any event.
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.setSingleShot(true);
    for (;;) {
        // Tested before the deadline, so a condition that already holds gives true even with a
        // timeout of 0.
        if (done())
            return true;
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= milliseconds(0))
            return false;
        // The cast drops any fraction of a millisecond; the extra one keeps the alarm from firing
        // just before the end.
        if (!alarm.isActive())
            alarm.start(std::chrono::duration_cast<milliseconds>(left) + milliseconds(1));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void RunEventsFor(std::chrono::milliseconds duration) {
    RunEventsUntil([] { return false; }, duration);
}
