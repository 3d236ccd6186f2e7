#pragma once
// The clocks the benchmarks read: wall time (steady, comparable between the
// processes of one machine) and the processor time of the calling thread.

#include <chrono>

using BenchClock = std::chrono::steady_clock;

// Seconds from a moment of the wall clock to another.
inline double SecondsBetween(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

inline double SecondsSince(BenchClock::time_point from) {
    return SecondsBetween(from, BenchClock::now());
}

// Processor time the calling thread has used, in seconds.
double ThreadCpuSeconds();
