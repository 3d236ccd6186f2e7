#pragma once
// What this machine's memory itself allows: bytes written into memory that
// the process has never touched, as a read that lands in storage of its own
// does. Each new page costs the system a fault and a cleared page, which
// bounds any program that keeps what it receives.

#include <cstddef>

// Bytes per second written into nBytes of fresh memory, in MB/s, a 64 KiB
// step at a time; 0 when the memory could not be had.
double FreshMemoryWriteRate(std::size_t nBytes);

// Writes nBytes of fresh memory mapped with huge pages and gives it back to
// the system at once; returns the rate of the writing in MB/s (0 when the
// memory could not be had). The system hands the pages given back to the
// next fresh memory asked for, so that memory then costs what memory the
// system holds costs.
//
// This machine is a virtual machine that gives memory free for a while back
// to its host: writing it again costs many times more (a gigabyte written
// at 500 to 600 MB/s, against 3,000 to 11,000 MB/s when written again at
// once), and a flood that keeps a gigabyte pays for it in stretches that
// come and go with what the machine freed seconds before.
double ReadyFreshMemory(std::size_t nBytes);
