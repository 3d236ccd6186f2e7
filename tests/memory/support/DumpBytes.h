#pragma once
// Reading a receive log back into the bytes it shows: every dump line's hex
// pairs, block by block, oldest block first (the log is newest first), which
// is the order in which a peer sent them.

#include "platform/text/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// FNV-1a over bytes, continued from hash.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);

// How many bytes the log shows, and their hash, taken without a copy of
// them: the test's own reading must not take the memory the window is
// short of.
struct LoggedBytes {
    std::size_t nCount = 0;
    std::uint64_t nHash = HashBytes({});
};
LoggedBytes MeasureLog(std::string_view log);
// The same for a log that keeps its reads as records, read where they are
// kept: the log's whole text would take several times the memory the window
// is short of.
LoggedBytes MeasureLog(const CSharedText& log);
