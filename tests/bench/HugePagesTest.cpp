#include "bench/support/HugePages.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The flags the system keeps for the mapping that holds p ("VmFlags: rd wr
// ..."), or an empty text when no mapping holds it.
std::string FlagsOfMappingAt(const void* p) {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool bInside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            bInside = address >= start && address < end;
            continue;
        }
        if (bInside && line.rfind("VmFlags:", 0) == 0)
            return line + " ";
    }
    return {};
}

} // namespace

TEST(HugePages, AreAdvisedForLargeBlocksButNotForTheStack) {
    // Far above the allocator's own threshold: the block gets a mapping of
    // its own.
    void* pLarge = std::malloc(64u << 20);
    ASSERT_TRUE(pLarge);
    int nOnTheStack = 0;
    AdviseHugePages();
    const std::string large = FlagsOfMappingAt(pLarge);
    const std::string stack = FlagsOfMappingAt(&nOnTheStack);
    ASSERT_FALSE(large.empty());
    ASSERT_FALSE(stack.empty());
    EXPECT_NE(large.find(" hg "), std::string::npos) << large;
    EXPECT_EQ(stack.find(" hg "), std::string::npos) << stack;
    std::free(pLarge);
}
