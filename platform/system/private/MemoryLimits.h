#pragma once
#ifndef WIRELET_SYSTEM_COMPONENT
#error "a private header of the system component"
#endif
// Reading memory figures out of the text of the system's files: /proc/meminfo,
// /proc/self/status, /proc/self/cgroup and a control group's memory limit and
// use (memory.max and memory.current, or in the older memory hierarchy
// memory.limit_in_bytes and memory.usage_in_bytes). Each function takes the
// file's text, so that it works the same on sample text; reading the files is
// SystemMemory's part.

#include "platform/system/SystemMemory.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MemoryLimits {

// A "Name:   1234 kB" line's figure, in bytes; nothing when the name has no
// line or its figure can't be read.
std::optional<std::uint64_t> KilobyteField(std::string_view text, std::string_view name);

// The process's own group in the unified hierarchy (the "0::" line), as a path
// from the hierarchy's root ("/" for the root itself); nothing when there is
// no such line.
std::optional<std::string> UnifiedGroupPath(std::string_view text);
// The process's own group in the older, separate memory hierarchy (the line
// whose controllers include "memory"), as UnifiedGroupPath gives it. Systems
// that mount both keep the memory controller there.
std::optional<std::string> MemoryHierarchyGroupPath(std::string_view text);

// The groups whose memory limits bind a process in group path: the group
// itself, then each enclosing one up to the root. "/a/b" gives "/a/b", "/a",
// "/". The root of the whole system has no limit, but in a container the
// root shown is the container's own group, which carries its limit.
std::vector<std::string> EnclosingGroups(std::string_view path);

// A byte count that fills a file on its own (a group's use, or its limit
// when it is set); nothing for "max" or anything else that is no number.
std::optional<std::uint64_t> ByteCount(std::string_view text);

// What remains of a limit of nLimit bytes when nUsed are in use (nothing when
// more than the limit is in use).
wirelet::MemoryRoom RoomUnder(std::uint64_t nLimit, std::uint64_t nUsed);

// The room with the least remaining of rooms; with none, a room without a
// limit (both figures the largest there are).
wirelet::MemoryRoom Tightest(std::span<const wirelet::MemoryRoom> rooms);

} // namespace MemoryLimits
