/*
 * Parses the text of the system's memory files and does the arithmetic on the figures, without
 * touching a file itself. Lines are visited one by one until a visitor returns false, and the
 * field and group lookups are built on that. Text that does not have the expected form gives an
 * empty optional, which callers take as no figure, not as zero.
 */
#include "MemoryLimits.h"

#include <charconv>
#include <limits>

namespace MemoryLimits {
namespace {

constexpr std::uint64_t kKilobyte = 1024;

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The leading decimal number of text; nothing when it doesn't start with one.
std::optional<std::uint64_t> LeadingNumber(std::string_view text, std::string_view& rest) {
    std::uint64_t value = 0;
    // Takes no leading blanks or sign, hence the trimming in the callers; a number too large for
    // 64 bits is an error and gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Each line of text in turn, without its line break.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        // A last line without a line break is visited too: end is then npos and substr takes all
        // that is left.
        if (!visit(text.substr(0, end)) || end == std::string_view::npos)
            return;
        text.remove_prefix(end + 1);
    }
}

// The path of the first "id:controllers:path" line whose controllers list
// isWanted accepts.
template <typename IsWanted>
std::optional<std::string> GroupPathOf(std::string_view text, IsWanted isWanted) {
    std::optional<std::string> result;
    ForEachLine(text, [&](std::string_view line) {
        const auto first = line.find(':');
        const auto second = line.find(':', first == std::string_view::npos ? first : first + 1);
        // Only the first two colons separate, so a path may hold more of them; "0::/a/b" gives an
        // empty controllers list and "/a/b".
        if (second == std::string_view::npos ||
            !isWanted(line.substr(first + 1, second - first - 1)))
            return true;
        const std::string_view path = TrimSpaces(line.substr(second + 1));
        if (!path.empty() && path.front() == '/')
            result = std::string(path);
        // The first accepted line ends the search, even when its path was unusable and the result
        // stays empty.
        return false;
    });
    return result;
}

} // namespace

std::optional<std::uint64_t> KilobyteField(std::string_view text, std::string_view name) {
    std::optional<std::uint64_t> result;
    ForEachLine(text, [&](std::string_view line) {
        // The colon must follow at once, so that a longer name with the same beginning does not
        // match.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':')
            return true;
        std::string_view rest;
        const auto value = LeadingNumber(TrimSpaces(line.substr(name.size() + 1)), rest);
        // The bound keeps the multiplication from wrapping around; "1234 kB" gives 1263616.
        if (value && TrimSpaces(rest) == "kB" &&
            *value <= std::numeric_limits<std::uint64_t>::max() / kKilobyte)
            result = *value * kKilobyte;
        return false;
    });
    return result;
}

std::optional<std::string> UnifiedGroupPath(std::string_view text) {
    return GroupPathOf(text, [](std::string_view controllers) { return controllers.empty(); });
}

std::optional<std::string> MemoryHierarchyGroupPath(std::string_view text) {
    return GroupPathOf(text, [](std::string_view controllers) {
        for (;;) {
            const auto comma = controllers.find(',');
            // Compares whole list entries: "cpu,memory" matches on the second pass, a name that
            // merely contains "memory" does not.
            if (controllers.substr(0, comma) == "memory")
                return true;
            if (comma == std::string_view::npos)
                return false;
            controllers.remove_prefix(comma + 1);
        }
    });
}

std::vector<std::string> EnclosingGroups(std::string_view path) {
    std::vector<std::string> groups;
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    while (path.size() > 1) {
        groups.emplace_back(path);
        // Needs a path that starts with "/", as GroupPathOf ensures, or it would never get
        // shorter. "/a" becomes empty here, which ends the loop, and the root is added once below.
        path = path.substr(0, path.rfind('/'));
    }
    groups.emplace_back("/");
    return groups;
}

std::optional<std::uint64_t> ByteCount(std::string_view text) {
    std::string_view rest;
    const auto value = LeadingNumber(TrimSpaces(text), rest);
    if (!value || !rest.empty())
        return std::nullopt;
    return value;
}

wirelet::MemoryRoom RoomUnder(std::uint64_t nLimit, std::uint64_t nUsed) {
    // Use can exceed the limit, and the unsigned difference would then wrap to a huge room: 100
    // used of 80 gives 0.
    return {nUsed < nLimit ? nLimit - nUsed : 0, nLimit};
}

wirelet::MemoryRoom Tightest(std::span<const wirelet::MemoryRoom> rooms) {
    wirelet::MemoryRoom tightest{std::numeric_limits<std::uint64_t>::max(),
                                 std::numeric_limits<std::uint64_t>::max()};
    for (const wirelet::MemoryRoom& room : rooms)
        if (room.nRemaining < tightest.nRemaining)
            tightest = room;
    return tightest;
}

} // namespace MemoryLimits
