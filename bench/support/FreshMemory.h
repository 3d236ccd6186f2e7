#pragma once
// What this machine's memory itself allows: bytes written into memory that
// the process has never touched, as a read that lands in storage of its own
// does. Each new page costs the system a fault and a cleared page, which
// bounds any program that keeps what it receives.

#include <cstddef>

// Bytes per second written into nBytes of fresh memory, in MB/s, a 64 KiB
// step at a time; 0 when the memory could not be had.
double FreshMemoryWriteRate(std::size_t nBytes);
