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
    return QObject::eventFilter(pWatched, pEvent);
}

double CPaintWatch::LongestGap(BenchClock::time_point from, BenchClock::time_point to) const {
    BenchClock::time_point last = from;
    double longest = 0;
    for (const BenchClock::time_point time : m_times) {
        if (time < from || time > to)
            continue;
        longest = std::max(longest, SecondsBetween(last, time));
        last = time;
    }
    return std::max(longest, SecondsBetween(last, to));
}
