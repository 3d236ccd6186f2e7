/*
 * Notes the box's character count at each paint, and times an action until a later paint has come
 * and done() holds.
 */
#include "bench/support/BoxWatch.h"

#include "bench/support/EventPump.h"
#include "bench/support/ReceiveBox.h"

CBoxWatch::CBoxWatch(QWidget* pBox) {
    m_paints.Watch(BoxViewport(pBox));
    m_paints.SetOnPaint([this, pBox] { m_nPainted = BoxCharacters(pBox); });
}

double SecondsToPaint(const CBoxWatch& watch, const std::function<void()>& action,
                      const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // Counted before the action, so that a paint during action() itself is not missed.
    const std::size_t nPaintsBefore = watch.Paints();
    const BenchClock::time_point start = BenchClock::now();
    action();
    if (!RunEventsUntil([&] { return watch.Paints() > nPaintsBefore && done(); }, timeout))
        return -1;
    return SecondsSince(start);
}
