#pragma once
// Allocation failure on demand, for testing what the program does when memory
// runs out. The test binary replaces the global operator new: while armed, the
// next allocation of exactly the given size throws std::bad_alloc, once.

#include <cstddef>

void FailNextAllocationOfSize(std::size_t nBytes);
// True once the armed failure has happened.
bool AllocationHasFailed();
