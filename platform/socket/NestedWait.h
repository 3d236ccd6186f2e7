#pragma once
// The one way the program waits on the user interface thread: a nested event
// loop that sleeps until something happens and runs until isDone() holds
// (checked before each pass). Windows repaint and timers run, and socket
// notifications are held until the outermost wait has ended. What else must
// not run inside a wait holds itself through the hooks set here: the window
// component holds its commands, and keeps a person's input for afterwards,
// but for what may end the wait. The waits in progress can be ended early
// (wirelet::EndWaits): a command that ends what a wait is for, such as the
// connection a send waits on, would otherwise be held behind a wait that a
// peer which never reads never lets end.

#include <functional>

// Whether a wait gives way when the waits in progress are ended early.
enum class WaitEnd {
    Early, // it returns at its next check
    Never, // it runs until isDone() holds all the same
};

// Waits as above: true when isDone() held, false when the wait was ended
// early.
bool WaitInNestedLoop(const std::function<bool()>& isDone, WaitEnd end);

namespace wirelet {

// pBegin runs as each wait starts; pPass after each pass of its loop; pEnd
// once it has ended, after the notifications it held were let go. The
// framework's start sets the window component's (FrameworkStart.h).
void SetNestedWaitHooks(void (*pBegin)(), void (*pPass)(), void (*pEnd)());

// Ends the outermost wait in progress early, and every wait inside it: each
// one that gives way returns at its next check, even when the loop was asleep.
// The request lapses when the outermost wait has ended; with no wait in
// progress it does nothing.
void EndWaits();

} // namespace wirelet
