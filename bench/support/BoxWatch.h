#pragma once
// Watches the receive box's viewport paint: how many paints came, and how
// many characters the box held as it painted (so that a change counts as
// shown only once it was painted).

#include "bench/support/PaintWatch.h"

#include <chrono>
#include <functional>

class QWidget;

class CBoxWatch {
public:
    // Watches pBox from now on, for as long as this object lives.
    explicit CBoxWatch(QWidget* pBox);

    std::size_t Paints() const { return m_paints.Count(); }
    // The box's character count (BoxCharacters) at its last paint; -1 before
    // the first.
    long PaintedCharacters() const { return m_nPainted; }

private:
    CPaintWatch m_paints;
    long m_nPainted = -1;
};

// Runs action, then the event loop until done() holds after a paint of the
// box: the seconds from the start of action until the paint is over (the
// batch of events that held it has been dispatched), or -1 when it did not
// come within the time.
double SecondsToPaint(const CBoxWatch& watch, const std::function<void()>& action,
                      const std::function<bool()>& done, std::chrono::milliseconds timeout);
