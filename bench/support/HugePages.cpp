#include "bench/support/HugePages.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned long kLeastSize = 16ul << 20;
// Far beyond any block of data here; larger mappings are reservations, such as
// a sanitizer's shadow memory, where huge pages would only waste memory.
constexpr unsigned long kMostSize = 64ul << 30;

} // namespace

void AdviseHugePages() {
    std::FILE* pMaps = std::fopen("/proc/self/maps", "re");
    if (!pMaps)
        return;
    // Each line: start-end perms offset device inode [name]. Anonymous
    // mappings have inode 0 and no name: after the inode and the blanks that
    // follow it (the line break among them), the line has ended.
    char line[512];
    while (std::fgets(line, sizeof line, pMaps)) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[8] = {};
        unsigned long inode = 0;
        int nNameAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %*x %*s %lu %n", &start, &end, perms, &inode, &nNameAt) <
            4)
            continue;
        const unsigned long size = end - start;
        const bool bAnonymous = inode == 0 && line[nNameAt] == '\0';
        if (!bAnonymous || std::strcmp(perms, "rw-p") != 0 || size < kLeastSize || size > kMostSize)
            continue;
        // Only advice: memory without huge pages works all the same.
        madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    }
    std::fclose(pMaps);
}
