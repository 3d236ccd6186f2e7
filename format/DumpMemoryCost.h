#pragma once
// What a read costs in memory once it is logged as a hex dump, counted from
// the dump's own line geometry (HexDumpText.h). The application registers it
// with the memory guard of reads at start-up (app/ReceiveLogCost.h).
//
// The log keeps a read's dump, which the receive box shows from the same
// storage, and what the box keeps for each of the dump's lines (its line
// index's entry: nPerLine bytes). A full dump line shows 16 bytes in at most
// 86 characters: the offset field (4 to 8 hex digits and ": "), 16 times
// "XX ", the padding before the ASCII column, 16 characters and CR LF; so each
// byte takes (86 + nPerLine) / 16 bytes, rounded up. Each read adds, besides, a
// header line above its dump and a last line that may be short (a line of n
// bytes is 102 - n characters long at most), which a fixed allowance per read
// covers, with what the box keeps for those lines. The dump's text alone
// takes 86 / 16 bytes per byte, rounded up.

#include <cstdint>

// What a read costs, in terms of the bytes it reads: what the log keeps, so
// much per byte read and a fixed allowance per read, and the dump text made
// of them before it goes into the log.
struct DumpCost {
    std::uint64_t nPerReceivedByte = 0;
    std::uint64_t nPerRead = 0;
    std::uint64_t nTextPerByte = 0;
};

// The cost of a read of the receive log, as above, whose box keeps nPerLine
// bytes for each line besides the text.
DumpCost DumpMemoryCost(std::uint64_t nPerLine);
