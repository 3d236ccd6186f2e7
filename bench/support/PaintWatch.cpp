/*
 * Records the time of each paint event as an event filter. All watched widgets share one list, so
 * LongestGap measures the time in which none of them painted.
 */
#include "bench/support/PaintWatch.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

void CPaintWatch::Watch(QWidget* pWidget) {
    pWidget->installEventFilter(this);
}

bool CPaintWatch::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::Paint) {
        m_times.push_back(BenchClock::now());
        if (m_onPaint)
            m_onPaint();
    }
    // The base class returns false, so the event goes on to the widget.
    return QObject::eventFilter(pWatched, pEvent);
}

CPaintWatch::CGap CPaintWatch::LongestGap(BenchClock::time_point from,
                                          BenchClock::time_point to) const {
    CGap longest;
    BenchClock::time_point last = from;
    const auto note = [&](BenchClock::time_point time) {
        if (SecondsBetween(last, time) > longest.seconds)
            longest = {SecondsBetween(last, time), SecondsBetween(from, last)};
        last = time;
    };
    for (const BenchClock::time_point time : m_times) {
        if (time >= from && time <= to)
            note(time);
    }
    // Closes the last gap. Paints at 1 s and 4 s between 0 and 5 give a length of 3 and a start of
    // 1.
    note(to);
    return longest;
}
