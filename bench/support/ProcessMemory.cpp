#include "bench/support/ProcessMemory.h"

#include <fstream>
#include <string>

std::size_t ResidentBytes() {
    // "VmRSS:    123456 kB" in the process's status.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
