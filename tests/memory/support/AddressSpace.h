#pragma once
// The process's address space: what it takes now, and a limit on it.

#include <cstdint>

std::uint64_t AddressSpaceInUse();
// Limits the process to nBytes of address space; false when refused.
bool LimitAddressSpace(std::uint64_t nBytes);
