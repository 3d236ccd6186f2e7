#pragma once
// Notes every paint of the watched widgets: when it came, and a callback run
// just before the widget paints (so that it sees what is about to be shown).

#include "bench/support/Clocks.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class CPaintWatch : public QObject {
public:
    CPaintWatch() = default;

    // Watches the widget from now on, for as long as this object lives.
    void Watch(QWidget* pWidget);
    void SetOnPaint(std::function<void()> onPaint) { m_onPaint = std::move(onPaint); }

    // The longest time without a paint between two moments (the moments
    // count as paints): its length and its start, in seconds after from.
    struct CGap {
        double seconds = 0;
        double start = 0;
    };

    std::size_t Count() const { return m_times.size(); }
    CGap LongestGap(BenchClock::time_point from, BenchClock::time_point to) const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    std::vector<BenchClock::time_point> m_times;
    std::function<void()> m_onPaint;
};
