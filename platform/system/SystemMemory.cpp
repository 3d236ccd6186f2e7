#include "platform/system/SystemMemory.h"
#include "MemoryLimits.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace SystemMemory {
namespace {

// Where each hierarchy is mounted, and the files of a group's memory limit
// and use there.
struct Hierarchy {
    const char* pszRoot;
    const char* pszLimit;
    const char* pszUsed;
};
constexpr Hierarchy kUnified = {"/sys/fs/cgroup", "memory.max", "memory.current"};
constexpr Hierarchy kMemoryOnly = {"/sys/fs/cgroup/memory", "memory.limit_in_bytes",
                                   "memory.usage_in_bytes"};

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
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const auto size = MemoryLimits::KilobyteField(FileText("/proc/self/status"), "VmSize");
    if (size)
        rooms.push_back(MemoryLimits::RoomUnder(limit.rlim_cur, *size));
}

// A limit set on an enclosing group binds the process as much as its own.
void AddGroupRooms(std::vector<wirelet::MemoryRoom>& rooms, const Hierarchy& hierarchy,
                   const std::optional<std::string>& path) {
    if (!path)
        return;
    for (const std::string& group : MemoryLimits::EnclosingGroups(*path)) {
        const std::string folder =
            std::string(hierarchy.pszRoot) + (group == "/" ? std::string() : group) + "/";
        const auto limit = MemoryLimits::ByteCount(FileText(folder + hierarchy.pszLimit));
        if (!limit)
            continue; // "max", or no such group here: no limit of its own
        const auto used = MemoryLimits::ByteCount(FileText(folder + hierarchy.pszUsed));
        if (used)
            rooms.push_back(MemoryLimits::RoomUnder(*limit, *used));
    }
}

} // namespace

wirelet::MemoryRoom Read() {
    std::vector<wirelet::MemoryRoom> rooms;
    AddSystemRoom(rooms);
    AddAddressSpaceRoom(rooms);
    const std::string groups = FileText("/proc/self/cgroup");
    AddGroupRooms(rooms, kUnified, MemoryLimits::UnifiedGroupPath(groups));
    AddGroupRooms(rooms, kMemoryOnly, MemoryLimits::MemoryHierarchyGroupPath(groups));
    return MemoryLimits::Tightest(rooms);
}

} // namespace SystemMemory
