#pragma once
// The load that a screen reader puts on the window. Accessibility is switched
// on, and every accessibility event goes to a handler that asks the window
// what the desktop's accessibility bridge asks before it passes an event on:
// for a text change, the changed text, where it changed and the caret; for a
// caret move, the caret; for a selection change, the selection; for any
// other event, the object's name, role and state. The offscreen platform has
// no bridge, so accessibility is switched on through the platform
// integration's own switch, as a bridge does when a screen reader appears.

#include <cstddef>

class CScreenReaderLoad {
public:
    // Switches accessibility on with the handler in place.
    CScreenReaderLoad();
    // Switches it off again and removes the handler.
    ~CScreenReaderLoad();
    CScreenReaderLoad(const CScreenReaderLoad&) = delete;
    CScreenReaderLoad& operator=(const CScreenReaderLoad&) = delete;

    // Whether accessibility is on (false: the platform has no switch).
    bool IsActive() const;
    // The events handled so far, the time spent on them (in seconds), and
    // the bytes of text they passed on.
    std::size_t Events() const;
    double Seconds() const;
    std::size_t TextBytes() const;
};
