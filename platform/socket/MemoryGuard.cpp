/*
 * Keeps the registered read cost and does the reserve arithmetic; relief, probe and logged bytes
 * go on to the shared CReadGuard.
 */
#include "platform/socket/MemoryGuard.h"
#include "ReadGuard.h"

#include <algorithm>

namespace {

// Used on the user interface thread only, like the guard.
wirelet::ReadMemoryCost g_readCost;

} // namespace

void wirelet::SetReadMemoryCost(const ReadMemoryCost& cost) {
    g_readCost = cost;
}

const wirelet::ReadMemoryCost& wirelet::GetReadMemoryCost() {
    return g_readCost;
}

void wirelet::SetMemoryRelief(MemoryRelief relief) {
    CReadGuard::Instance().SetRelief(std::move(relief));
}

void wirelet::SetMemoryProbe(MemoryProbe probe) {
    CReadGuard::Instance().SetProbe(std::move(probe));
}

std::uint64_t wirelet::MemoryReserve(std::uint64_t nTotal) {
    // Of 2 GiB, a twentieth is below the floor, so 256 MiB stays; of 400 MiB, the cap of half
    // gives 200 MiB.
    return std::min(std::max(MEMORY_RESERVE_FLOOR, nTotal / 20), nTotal / 2);
}

bool wirelet::MemoryAllowsRead(std::uint64_t nPending, const MemoryRoom& room) {
    const std::uint64_t nPeak = MemoryPeakOfRead(nPending);
    // The first test keeps the unsigned subtraction from wrapping when the peak exceeds what
    // remains.
    return nPeak <= room.nRemaining && room.nRemaining - nPeak >= MemoryReserve(room.nTotal);
}

bool wirelet::AdmitLoggedBytes(std::uint64_t nBytes) {
    return CReadGuard::Instance().AdmitLogged(nBytes);
}
