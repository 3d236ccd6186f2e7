#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// The system's memory figures for the memory guard, read here and now.

#include "platform/socket/MemoryGuard.h"

namespace SystemMemory {

// The tightest of: the system's available memory out of its total, the
// process's address-space limit less its current size, and each memory
// limit of its control group and the groups around it less their use (in
// the unified hierarchy and in the older memory hierarchy, whichever the
// system has). A
// figure that can't be read is left out; with none, the room has no limit.
wirelet::MemoryRoom Read();

} // namespace SystemMemory
