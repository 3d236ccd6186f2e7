#pragma once
// What a read of the receive log costs in memory, for the memory guard of
// reads (platform/socket/MemoryGuard.h): the log keeps the read as its bytes
// (its dump is made only where it is read), and a few hundred bytes besides.
// CMainApp registers it once at start-up; neither the log nor the guard
// knows the other.

#include "platform/socket/MemoryGuard.h"

wirelet::ReadMemoryCost ReceiveLogReadCost();
