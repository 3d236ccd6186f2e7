#pragma once
// Watches the receive box's viewport paint: how many paints came, when the
// last one came, and how many characters the box held as it painted (so that
// a change counts as shown only once it was painted).

#include "bench/support/Clocks.h"
#include "bench/support/PaintWatch.h"

#include <chrono>
#include <functional>

class QWidget;

class CBoxWatch {
public:
    // Watches pBox from now on, for as long as this object lives.
    explicit CBoxWatch(QWidget* pBox);

    std::size_t Paints() const { return m_paints.Count(); }
    BenchClock::time_point LastPaint() const { return m_lastPaint; }
    // The box's character count (BoxCharacters) at its last paint; -1 before
    // the first.
    long PaintedCharacters() const { return m_nPainted; }
    const CPaintWatch& PaintTimes() const { return m_paints; }

private:
    CPaintWatch m_paints;
    BenchClock::time_point m_lastPaint;
    long m_nPainted = -1;
};

// Runs action, then the event loop until done() holds after a paint of the
// box: the seconds from the start of action to that paint, or -1 when it did
// not come within the time.
double SecondsToPaint(const CBoxWatch& watch, const std::function<void()>& action,
                      const std::function<bool()>& done, std::chrono::milliseconds timeout);
