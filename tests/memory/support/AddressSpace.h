#pragma once
// The process's address space: what it takes now, and a limit on it; and a
// limit on the size of the files it writes.

#include <cstdint>

std::uint64_t AddressSpaceInUse();
// Limits the process to nBytes of address space; false when refused.
bool LimitAddressSpace(std::uint64_t nBytes);
// Limits every file the process writes to nBytes; false when refused.
bool LimitFileSize(std::uint64_t nBytes);
