#pragma once
// The memory this process holds.

#include <cstddef>

// Resident set size in bytes, as the kernel reports it now, with the memory
// files' pages counted whether or not they are mapped at the moment (a long
// log lives in one and maps only what was touched since it last grew); 0
// when unknown.
std::size_t ResidentBytes();
