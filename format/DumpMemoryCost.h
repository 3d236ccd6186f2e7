#pragma once
// What a read costs in memory once it is logged as a hex dump, counted from
// the dump's own line geometry (HexDumpText.h), for the memory guard of reads
// (platform/socket/MemoryGuard.h), with which the endpoints in net/ register
// it before their first read.
//
// The log keeps a read's dump, which the receive box shows from the same
// storage, and the box's index of the dump's lines, one 8-byte entry per
// line. A full dump line shows 16 bytes in at most 86 characters: the offset
// field (4 to 8 hex digits and ": "), 16 times "XX ", the padding before the
// ASCII column, 16 characters and CR LF; so each byte takes (86 + 8) / 16
// bytes, rounded up. Each read adds, besides, a header line above its dump
// and a last line that may be short (a line of n bytes is 102 - n characters
// long at most), which a fixed allowance per read covers, index entries
// included. The dump's text alone takes 86 / 16 bytes per byte, rounded up.

#include "platform/socket/MemoryGuard.h"

#include <cstdint>

// The size of an entry of the receive box's line index: one per line.
inline constexpr std::uint64_t LINE_INDEX_ENTRY_SIZE = 8;

// The cost of a read of the receive log, as above.
wirelet::ReadMemoryCost DumpMemoryCost();
