#include "bench/support/ProcessMemory.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A "Name:    123456 kB" field of the process's status, in bytes.
std::size_t StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name) {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The pages of every memory file the process has open.
std::size_t MemoryFileBytes() {
    std::size_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        struct stat info = {};
        if (!error && target.string().starts_with("/memfd:") &&
            stat(entry.path().c_str(), &info) == 0)
            total += static_cast<std::size_t>(info.st_blocks) * 512;
    }
    return total;
}

} // namespace

std::size_t ResidentBytes() {
    // Shared pages mapped now are the memory files' (the program shares
    // nothing else), which MemoryFileBytes counts whole.
    return StatusField("VmRSS:") - StatusField("RssShmem:") + MemoryFileBytes();
}
