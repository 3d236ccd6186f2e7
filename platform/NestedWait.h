#pragma once
// The one way the program waits on the user interface thread: a nested event
// loop that sleeps until something happens and runs until isDone() holds
// (checked before each pass). Windows repaint and timers run; input stays
// queued, and socket notifications and window commands are held until the
// outermost wait has ended.

#include <functional>

void WaitInNestedLoop(const std::function<bool()>& isDone);
