#pragma once
// The start of a benchmark of the window: one Qt application on the
// offscreen platform, the framework started and the socket layer set up, as
// the program has them.

#include <functional>

// Runs measure() inside that application; returns the program's exit code
// (0: it ran; the figures are judged by scripts/bench.sh).
int RunBenchApplication(int argc, char** argv, const std::function<void()>& measure);
