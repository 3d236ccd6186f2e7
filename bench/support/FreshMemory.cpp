#include "bench/support/FreshMemory.h"

#include "bench/support/Clocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kStep = std::size_t{64} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr double kMB = 1e6;

// Maps nBytes of fresh memory (with huge pages when bHugePages, in whole
// ones), writes it a step at a time and gives it back: the rate of the
// writing in MB/s, 0 when the memory could not be had.
double WriteFreshMemory(std::size_t nBytes, bool bHugePages) {
    if (bHugePages)
        nBytes = (nBytes + kHugePage - 1) / kHugePage * kHugePage;
    void* pMemory =
        mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMemory == MAP_FAILED)
        return 0;
    if (bHugePages)
        madvise(pMemory, nBytes, MADV_HUGEPAGE);
    auto* pBytes = static_cast<unsigned char*>(pMemory);
    const BenchClock::time_point start = BenchClock::now();
    for (std::size_t nAt = 0; nAt < nBytes; nAt += kStep)
        std::memset(pBytes + nAt, static_cast<int>(nAt >> 16), std::min(kStep, nBytes - nAt));
    const double seconds = SecondsSince(start);
    munmap(pMemory, nBytes);
    return static_cast<double>(nBytes) / seconds / kMB;
}

} // namespace

double FreshMemoryWriteRate(std::size_t nBytes) {
    return WriteFreshMemory(nBytes, false);
}

double ReadyFreshMemory(std::size_t nBytes) {
    return WriteFreshMemory(nBytes, true);
}
