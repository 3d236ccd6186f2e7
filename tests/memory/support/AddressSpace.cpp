/*
 * Reads the process's virtual size from its status file in /proc and lowers resource limits, soft
 * and hard together.
 */
#include "tests/memory/support/AddressSpace.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

std::uint64_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmSize:") {
            std::uint64_t nKilobytes = 0;
            status >> nKilobytes;
            return nKilobytes * 1024;
        }
    }
    // Zero also stands for a status file that could not be opened.
    return 0;
}

bool LimitAddressSpace(std::uint64_t nBytes) {
    const rlimit limit = {nBytes, nBytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

bool LimitFileSize(std::uint64_t nBytes) {
    const rlimit limit = {nBytes, nBytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
