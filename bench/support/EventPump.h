#pragma once
// Runs the event loop of the window under measurement from inside a
// benchmark: sleeping until something happens, never spinning.

#include <chrono>
#include <functional>

// Dispatches events until done() holds (checked after every batch of events)
// or the time runs out; true when done() held.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Dispatches events for the given time.
void RunEventsFor(std::chrono::milliseconds duration);
