#pragma once
// Drives the event loop until a condition holds or a deadline passes.

#include <chrono>
#include <functional>

// Returns true when cond() held before the deadline. The loop sleeps between
// events; a timer wakes it at the deadline.
bool PumpUntil(const std::function<bool()>& cond,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
