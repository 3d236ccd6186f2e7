#pragma once
// The sizes of the benchmarks' logs and floods. Each has a default (the size
// the figure is judged at) and can be set from the environment, so that the
// scenes can be run small while a box that needs far more memory than the
// log is still in place:
//   WIRELET_BENCH_<NAME>_MB   the size of that one scene, in MB (10^6 bytes);
//   WIRELET_BENCH_SCALE       a factor for every scaled size that has no
//                             value of its own (e.g. 0.02).

#include <cstddef>

// The size named (e.g. "FLOOD" for WIRELET_BENCH_FLOOD_MB), in bytes: its own
// value when set, otherwise defaultMB times the scale.
std::size_t ScaledBenchBytes(const char* pszName, double defaultMB);

// The same for a reference size, which the scale leaves alone.
std::size_t BenchBytes(const char* pszName, double defaultMB);
