// Reading the memory figures out of sample text of the system's files.

#include "MemoryLimits.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The last line has no kB after its number, so a count can be asked for as well as sizes, and the
// run of spaces after the colon differs from line to line.
constexpr char kMemInfo[] = "MemTotal:       24683536 kB\n"
                            "MemFree:         1022964 kB\n"
                            "MemAvailable:   23870536 kB\n"
                            "Buffers:          211912 kB\n"
                            "HugePages_Total:       0\n";

// Here a tab comes before the padding, where the other sample has spaces alone.
constexpr char kStatus[] = "Name:\twirelet\n"
                           "VmPeak:\t  812340 kB\n"
                           "VmSize:\t  801200 kB\n"
                           "VmRSS:\t   61200 kB\n";

} // namespace

// A field is found by its whole name, and its figure counts only with a readable number and the kB
// unit. 24683536 kB becomes 25275940864 bytes. An absent name, a missing or unreadable number and
// one too large for 64 bits all give nullopt, not zero.
TEST(MemoryLimits, KilobyteFieldsComeOutInBytes) {
    const struct {
        const char* text;
        const char* name;
        // The expected products are worked out in 64 bits, because 24683536 * 1024 does not fit a
        // 32-bit int.
        std::optional<std::uint64_t> bytes;
    } cases[] = {
        {kMemInfo, "MemTotal", std::uint64_t{24683536} * 1024},
        {kMemInfo, "MemAvailable", std::uint64_t{23870536} * 1024},
        {kStatus, "VmSize", std::uint64_t{801200} * 1024},
        {kMemInfo, "Mem", std::nullopt},             // only a prefix of names
        {kMemInfo, "HugePages_Total", std::nullopt}, // a count, not kB
        {"MemAvailable:", "MemAvailable", std::nullopt},
        {"MemAvailable: lots kB\n", "MemAvailable", std::nullopt},
        {"MemAvailable: 99999999999999999999 kB\n", "MemAvailable", std::nullopt},
        {"", "MemTotal", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.text);
        EXPECT_EQ(MemoryLimits::KilobyteField(c.text, c.name), c.bytes);
    }
}

// The unified path comes from the line that starts with "0::", the memory path from the line whose
// controller list has "memory" as a whole entry. So "cpu,memory" counts and "memoryless" does not,
// and with both kinds of line present the two readers give /jobs/7 and /jobs/42. A line with
// nothing after its last colon gives nullopt.
TEST(MemoryLimits, OwnGroupIsReadFromEachHierarchysLine) {
    const struct {
        const char* text;
        std::optional<std::string> unified;
        std::optional<std::string> memoryOnly;
    } cases[] = {
        {"0::/user.slice/user-1000.slice/session-2.scope\n",
         "/user.slice/user-1000.slice/session-2.scope", std::nullopt},
        {"0::/\n", "/", std::nullopt},
        {"9:name=systemd:/\n4:memory:/jobs/42\n0::/jobs/7\n", "/jobs/7", "/jobs/42"},
        {"5:cpu,memory:/jobs/42\n1:cpuacct:/\n", std::nullopt, "/jobs/42"},
        {"5:cpu,memoryless:/a\n", std::nullopt, std::nullopt},
        {"0::\n", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both readers get the same text, so a row also shows that neither takes the other's line
        // for its own.
        EXPECT_EQ(MemoryLimits::UnifiedGroupPath(c.text), c.unified);
        EXPECT_EQ(MemoryLimits::MemoryHierarchyGroupPath(c.text), c.memoryOnly);
    }
}

// The list runs from the group itself outwards, and the comparison of vectors holds it to that
// order. A slash at the end adds no group: "/a/" gives "/a" and "/". The root gives itself once.
TEST(MemoryLimits, EveryEnclosingGroupUpToTheRootBinds) {
    const struct {
        const char* path;
        std::vector<std::string> groups;
    } cases[] = {
        {"/a/b/c", {"/a/b/c", "/a/b", "/a", "/"}},
        {"/a/", {"/a", "/"}},
        {"/", {"/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MemoryLimits::EnclosingGroups(c.path), c.groups);
    }
}

TEST(MemoryLimits, GroupFilesHoldOneByteCountOrMax) {
    const struct {
        const char* text;
        // Zero is a real count and stays apart from nullopt, which stands for "max" as well as for
        // text that is not exactly one unsigned number.
        std::optional<std::uint64_t> bytes;
    } cases[] = {
        {"536870912\n", 536870912}, {"0\n", 0},
        {"max\n", std::nullopt},    {"", std::nullopt},
        {"12 34\n", std::nullopt},  {"-1\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MemoryLimits::ByteCount(c.text), c.bytes);
    }
}

// The room with the smallest remainder wins, and the total is taken from that same room, not
// picked separately. With 20 of 24 GB, 1 of 4 GB and 7 of 8 GB left, the answer is 1 GB of 4 GB.
// Its place in the middle of the list means that simply taking the first or last room would fail.
TEST(MemoryLimits, TheLimitWithTheLeastLeftCountsWithItsOwnTotal) {
    constexpr std::uint64_t kGB = std::uint64_t{1} << 30;
    // The largest value stands for no limit, so a real figure compares as smaller; an empty list
    // gives it for both numbers.
    constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* name;
        std::vector<wirelet::MemoryRoom> rooms;
        std::uint64_t nRemaining;
        std::uint64_t nTotal;
    } cases[] = {
        {"system only", {{20 * kGB, 24 * kGB}}, 20 * kGB, 24 * kGB},
        {"group tighter than the system",
         {{20 * kGB, 24 * kGB}, MemoryLimits::RoomUnder(2 * kGB, kGB / 2)},
         2 * kGB - kGB / 2,
         2 * kGB},
        {"address space tighter than the group",
         {{20 * kGB, 24 * kGB},
          MemoryLimits::RoomUnder(4 * kGB, 3 * kGB),
          MemoryLimits::RoomUnder(8 * kGB, 1 * kGB)},
         1 * kGB,
         4 * kGB},
        {"a group over its limit leaves nothing",
         {{20 * kGB, 24 * kGB}, MemoryLimits::RoomUnder(kGB, 2 * kGB)},
         0,
         kGB},
        {"nothing known", {}, kNoLimit, kNoLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wirelet::MemoryRoom room = MemoryLimits::Tightest(c.rooms);
        // For a limit of 1 GB with 2 GB in use this must be 0; an unsigned subtraction left to
        // itself would wrap round to a huge remainder.
        EXPECT_EQ(room.nRemaining, c.nRemaining);
        EXPECT_EQ(room.nTotal, c.nTotal);
    }
}
