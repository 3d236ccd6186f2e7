/*
 * Gathers one room for each memory limit that can be read (system-wide, address space, control
 * groups) and returns the one with the least remaining. The helpers append to one shared vector
 * and add nothing when a figure is missing, so their order decides only between equal rooms. Each
 * call reads the files afresh and leaves the parsing of their text to MemoryLimits.
 */
#include "SystemMemory.h"
#include "MemoryLimits.h"

#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace SystemMemory {
namespace {

constexpr char kGroupRoot[] = "/sys/fs/cgroup";

// The whole text of a file; empty when it can't be read.
std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void AddSystemRoom(std::vector<wirelet::MemoryRoom>& rooms) {
    const std::string meminfo = FileText("/proc/meminfo");
    const auto available = MemoryLimits::KilobyteField(meminfo, "MemAvailable");
    const auto total = MemoryLimits::KilobyteField(meminfo, "MemTotal");
    if (available && total)
        rooms.push_back({*available, *total});
}

void AddAddressSpaceRoom(std::vector<wirelet::MemoryRoom>& rooms) {
    rlimit limit{};
    // Without an address-space limit there is nothing to compare, so no room is added.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const auto size = MemoryLimits::KilobyteField(FileText("/proc/self/status"), "VmSize");
    if (size)
        rooms.push_back(MemoryLimits::RoomUnder(limit.rlim_cur, *size));
}

// A limit set on an enclosing group binds the process as much as its own.
void AddGroupRooms(std::vector<wirelet::MemoryRoom>& rooms) {
    const auto path = MemoryLimits::UnifiedGroupPath(FileText("/proc/self/cgroup"));
    if (!path)
        return;
    for (const std::string& group : MemoryLimits::EnclosingGroups(*path)) {
        // The root adds nothing to the mount point, while "/a/b" gives "/sys/fs/cgroup/a/b".
        const std::string folder = group == "/" ? std::string(kGroupRoot) : kGroupRoot + group;
        const auto limit = MemoryLimits::ByteCount(FileText(folder + "/memory.max"));
        if (!limit)
            continue; // "max": no limit of its own
        const auto used = MemoryLimits::ByteCount(FileText(folder + "/memory.current"));
        if (used)
            rooms.push_back(MemoryLimits::RoomUnder(*limit, *used));
    }
}

} // namespace

wirelet::MemoryRoom Read() {
    std::vector<wirelet::MemoryRoom> rooms;
    AddSystemRoom(rooms);
    AddAddressSpaceRoom(rooms);
    AddGroupRooms(rooms);
    return MemoryLimits::Tightest(rooms);
}

} // namespace SystemMemory
