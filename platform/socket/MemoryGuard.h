#pragma once
// The memory guard of received data. The receive log is never trimmed, so a
// long flood could take all the memory there is, and the system would then
// kill the program with the whole log. Before a connection's read
// notification is handed to the program, the guard checks that the memory
// the read will take leaves enough over; when it would not, the read waits
// (its notification is held, nothing is read) and the user is told once, and
// it is handed on by itself once memory is free again. See CReadGuard for how
// a read waits.
//
// What remains is the least of: the system's available memory, what the
// process's address-space limit leaves, and what the memory limit of its
// control group (and of the groups around it) leaves.

#include "platform/text/CString.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace wirelet {

// What memory remains for the program, in bytes, under the tightest of the
// limits it runs under, and the whole of what that limit allows.
struct MemoryRoom {
    std::uint64_t nRemaining = 0;
    std::uint64_t nTotal = 0;
};

// Reads the figures of the moment; called on the user interface thread.
using MemoryProbe = std::function<MemoryRoom()>;

// Puts probe in place of the system's figures (tests simulate a shortage
// with it); an empty probe puts the system's figures back.
void SetMemoryProbe(MemoryProbe probe);

// What the program keeps of a read: its dump in the log, which the receive
// box shows from the same storage, and the box's index of the dump's lines,
// one 8-byte entry per line. A full dump line shows 16 bytes in at most 86
// characters: the offset field (4 to 8 hex digits and ": "), 16 times "XX ",
// the padding before the ASCII column, 16 characters and CR LF; so each byte
// takes (86 + 8) / 16 bytes, rounded up. Each read adds, besides, a header
// line above its dump and a last line that may be short (a line of n bytes
// is 102 - n characters long at most), which a fixed allowance per read
// covers, index entries included.
inline constexpr std::uint64_t DUMP_BYTES_PER_LINE = 16;
inline constexpr std::uint64_t DUMP_LINE_MAX_LENGTH = 86;
inline constexpr std::uint64_t LINE_INDEX_ENTRY_SIZE = 8;
inline constexpr std::uint64_t MEMORY_PER_RECEIVED_BYTE =
    (DUMP_LINE_MAX_LENGTH + LINE_INDEX_ENTRY_SIZE + DUMP_BYTES_PER_LINE - 1) / DUMP_BYTES_PER_LINE;
inline constexpr std::uint64_t MEMORY_PER_READ = 256;

// What a read of nPending bytes adds, as above (the largest number there is
// when that is more than a number holds).
constexpr std::uint64_t MemoryForRead(std::uint64_t nPending) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    if (nPending > (kLargest - MEMORY_PER_READ) / MEMORY_PER_RECEIVED_BYTE)
        return kLargest;
    return nPending * MEMORY_PER_RECEIVED_BYTE + MEMORY_PER_READ;
}

// What a read of nPending bytes needs for a moment on top of what it keeps,
// at the worst: its bytes are read into a buffer and dumped into a text of
// their own before the dump goes into the log, and either may be made anew,
// larger, while the old one is still held; and the log may have to grow its
// room in front (CString::kMostFrontGrowth, or twice the dump when a dump is
// larger than that). A growth takes address space for its whole room at
// once, though the room takes memory only as it is written.
inline constexpr std::uint64_t DUMP_TEXT_PER_BYTE =
    (DUMP_LINE_MAX_LENGTH + DUMP_BYTES_PER_LINE - 1) / DUMP_BYTES_PER_LINE;

constexpr std::uint64_t MemoryPeakOfRead(std::uint64_t nPending) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    constexpr std::uint64_t kPerByte = MEMORY_PER_RECEIVED_BYTE + 4 * DUMP_TEXT_PER_BYTE + 2;
    if (nPending > (kLargest - MEMORY_PER_READ - CString::kMostFrontGrowth) / kPerByte)
        return kLargest;
    const std::uint64_t nDumpText = nPending * DUMP_TEXT_PER_BYTE;
    const std::uint64_t nGrowth = std::max<std::uint64_t>(CString::kMostFrontGrowth, 2 * nDumpText);
    return MemoryForRead(nPending) + 2 * nDumpText + 2 * nPending + nGrowth;
}

// The memory a read must leave over: the larger of this and a twentieth of
// the total, but never more than half of the total, so that a machine or
// group smaller than this can still receive while half of it is free.
inline constexpr std::uint64_t MEMORY_RESERVE_FLOOR = std::uint64_t{256} << 20;

// The reserve that a read must leave over, for a limit of nTotal bytes.
std::uint64_t MemoryReserve(std::uint64_t nTotal);

// True when a read of nPending bytes, at its peak (MemoryPeakOfRead), leaves
// at least the reserve of room.nTotal out of room.nRemaining.
bool MemoryAllowsRead(std::uint64_t nPending, const MemoryRoom& room);

} // namespace wirelet
