/*
 * Turns a default in MB into bytes, subject to the environment: a size's own variable wins
 * outright, and only without one does the scale multiply the default.
 */
#include "bench/support/BenchSizes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kMB = 1e6;

// The positive number in the environment variable, or 0 when it is unset or
// no such number.
double PositiveNumber(const std::string& name) {
    const char* pszValue = std::getenv(name.c_str());
    if (!pszValue || !*pszValue)
        return 0;
    char* pszEnd = nullptr;
    const double value = std::strtod(pszValue, &pszEnd);
    // Text after the number, as in "5MB", is refused; the test is written as !(value > 0) so that
    // a NaN fails it too.
    if (*pszEnd != '\0' || !(value > 0)) {
        std::fprintf(stderr, "%s=%s is no positive number; ignored\n", name.c_str(), pszValue);
        return 0;
    }
    return value;
}

std::size_t Bytes(const char* pszName, double defaultMB, double scale) {
    const double own = PositiveNumber(std::string("WIRELET_BENCH_") + pszName + "_MB");
    const double megabytes = own > 0 ? own : defaultMB * scale;
    // A default of 1000 at scale 0.02 gives 20 MB, so 20000000 bytes; a fraction of a byte is
    // dropped.
    return static_cast<std::size_t>(megabytes * kMB);
}

} // namespace

std::size_t ScaledBenchBytes(const char* pszName, double defaultMB) {
    const double scale = PositiveNumber("WIRELET_BENCH_SCALE");
    return Bytes(pszName, defaultMB, scale > 0 ? scale : 1);
}

std::size_t BenchBytes(const char* pszName, double defaultMB) {
    return Bytes(pszName, defaultMB, 1);
}
