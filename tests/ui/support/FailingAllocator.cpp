/*
 * Replaces the global new and delete with malloc and free, so that one chosen allocation can be
 * made to fail. FailNextAllocationOfSize stores a size; the next request for exactly that size,
 * from whichever thread, clears it and throws. AllocationHasFailed reports this until the next
 * arming.
 */
#include "tests/ui/support/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_nFailSize{0};
std::atomic<bool> g_bFailed{false};

void* Allocate(std::size_t nBytes) {
    std::size_t armed = nBytes;
    // The exchange compares and disarms in one atomic step, so when two threads ask for the armed
    // size only one fails. Zero means nothing is armed, so zero-byte requests skip the test.
    if (nBytes != 0 && g_nFailSize.compare_exchange_strong(armed, 0)) {
        g_bFailed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be taken for exhausted memory.
    if (void* p = std::malloc(nBytes ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t nBytes) noexcept {
    try {
        return Allocate(nBytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void FailNextAllocationOfSize(std::size_t nBytes) {
    // Cleared before the size is armed; the other way round could wipe out a failure that another
    // thread had just met.
    g_bFailed = false;
    g_nFailSize = nBytes;
}

bool AllocationHasFailed() {
    return g_bFailed;
}

// Every plain form of new and delete is replaced, so that each allocation is
// released by the matching function.
void* operator new(std::size_t nBytes) {
    return Allocate(nBytes);
}
void* operator new[](std::size_t nBytes) {
    return Allocate(nBytes);
}
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(nBytes);
}
void* operator new[](std::size_t nBytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(nBytes);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
