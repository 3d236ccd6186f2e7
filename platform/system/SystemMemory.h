#pragma once
// The memory that remains for the process under the limits it runs under:
// the system's, its own address-space limit and its control groups', read
// from the system here and now. The socket component's memory guard asks
// for them before it lets a read through.

#include <cstdint>

namespace wirelet {

// What memory remains for the program, in bytes, under the tightest of the
// limits it runs under, and the whole of what that limit allows.
struct MemoryRoom {
    std::uint64_t nRemaining = 0;
    std::uint64_t nTotal = 0;
};

} // namespace wirelet

namespace SystemMemory {

// The tightest of: the system's available memory out of its total, the
// process's address-space limit less its current size, and each memory
// limit of its control group and the groups around it less their use (in
// the unified hierarchy and in the older memory hierarchy, whichever the
// system has). A figure that can't be read is left out; with none, the room
// has no limit.
wirelet::MemoryRoom Read();

} // namespace SystemMemory
