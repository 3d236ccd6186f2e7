#pragma once
// What a read of the receive log costs in memory, for the memory guard of
// reads (platform/socket/MemoryGuard.h): the hex dump's cost
// (format/DumpMemoryCost.h) with what the receive box keeps for each line
// (platform/editbox/EditBoxControl.h). CMainApp registers it once at start-up;
// neither the dump nor the guard knows the other.

#include "platform/socket/MemoryGuard.h"

wirelet::ReadMemoryCost ReceiveLogReadCost();
