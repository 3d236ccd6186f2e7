#pragma once
// The resident memory of this process.

#include <cstddef>

// Resident set size in bytes, as the kernel reports it now; 0 when unknown.
std::size_t ResidentBytes();
