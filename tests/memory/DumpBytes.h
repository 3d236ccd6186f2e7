#pragma once
// Reading a receive log back into the bytes it shows: every dump line's hex
// pairs, block by block, oldest block first (the log is newest first), which
// is the order in which a peer sent them.

#include <cstdint>
#include <string>
#include <string_view>

std::string BytesOfLog(std::string_view log);

// FNV-1a over bytes, continued from hash.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);
