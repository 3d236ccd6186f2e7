#pragma once
// The one way the program waits on the user interface thread: a nested event
// loop that sleeps until something happens and runs until isDone() holds
// (checked before each pass). Windows repaint and timers run; input stays
// queued, and socket notifications are held until the outermost wait has
// ended. What else must not run inside a wait (the window's commands) holds
// itself through the hooks set here.

#include <functional>

void WaitInNestedLoop(const std::function<bool()>& isDone);

namespace wirelet {

// pBegin runs as each wait starts; pEnd once it has ended, after the
// notifications it held were let go. The window component sets them.
void SetNestedWaitHooks(void (*pBegin)(), void (*pEnd)());

} // namespace wirelet
