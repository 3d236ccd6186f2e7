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

#include "platform/system/SystemMemory.h"
#include "platform/text/CString.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace wirelet {

// Reads the figures of the moment; called on the user interface thread.
using MemoryProbe = std::function<MemoryRoom()>;

// Puts probe in place of the system's figures (tests simulate a shortage
// with it); an empty probe puts the system's figures back.
void SetMemoryProbe(MemoryProbe probe);

// What a read costs in memory, in terms of the bytes it reads: what the
// program keeps of it, so much per byte read and a fixed allowance per read,
// and the text it makes of them before that text goes into what it keeps.
// The socket component knows nothing of that text: the application counts
// the cost and registers it at start-up (app/ReceiveLogCost.h).
struct ReadMemoryCost {
    std::uint64_t nPerReceivedByte = 0;
    std::uint64_t nPerRead = 0;
    std::uint64_t nTextPerByte = 0;
};

// Registers what every read costs; a read checked before any registration
// counts only its buffer and the log's growth (see MemoryPeakOfRead).
void SetReadMemoryCost(const ReadMemoryCost& cost);
// The cost registered last.
const ReadMemoryCost& GetReadMemoryCost();

// What a read of nPending bytes adds (the largest number there is when that
// is more than a number holds).
constexpr std::uint64_t MemoryForRead(std::uint64_t nPending,
                                      const ReadMemoryCost& cost = GetReadMemoryCost()) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    if (cost.nPerReceivedByte != 0 && nPending > (kLargest - cost.nPerRead) / cost.nPerReceivedByte)
        return kLargest;
    return nPending * cost.nPerReceivedByte + cost.nPerRead;
}

// What a read of nPending bytes needs at its peak: what it keeps, and for a
// moment on top of that, at the worst: its bytes are read into a buffer and
// made into a text of their own before the text goes into the log, and
// either may be made anew, larger, while the old one is still held; and the
// log may have to grow its room in front (CString::kMostFrontGrowth, or twice
// the text when a text is larger than that). A growth takes address space for
// its whole room at once, though the room takes memory only as it is written.
constexpr std::uint64_t MemoryPeakOfRead(std::uint64_t nPending,
                                         const ReadMemoryCost& cost = GetReadMemoryCost()) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t nPerByte = cost.nPerReceivedByte + 4 * cost.nTextPerByte + 2;
    if (nPending > (kLargest - cost.nPerRead - CString::kMostFrontGrowth) / nPerByte)
        return kLargest;
    const std::uint64_t nText = nPending * cost.nTextPerByte;
    const std::uint64_t nGrowth = std::max<std::uint64_t>(CString::kMostFrontGrowth, 2 * nText);
    return MemoryForRead(nPending, cost) + 2 * nText + 2 * nPending + nGrowth;
}

// Memory the program keeps that it can do without (the edit boxes' undo
// steps): a relief gives it up and returns how much it kept at most.
using MemoryRelief = std::function<std::uint64_t()>;

// Registers what the guard gives up before a read would wait, and on each
// of its rechecks while reads wait: memory is then measured again. An empty
// relief gives up nothing.
void SetMemoryRelief(MemoryRelief relief);

// The memory a read must leave over: the larger of this and a twentieth of
// the total, but never more than half of the total, so that a machine or
// group smaller than this can still receive while half of it is free.
inline constexpr std::uint64_t MEMORY_RESERVE_FLOOR = std::uint64_t{256} << 20;

// The reserve that a read must leave over, for a limit of nTotal bytes.
std::uint64_t MemoryReserve(std::uint64_t nTotal);

// True when a read of nPending bytes, at its peak (MemoryPeakOfRead, with the
// cost registered), leaves at least the reserve of room.nTotal out of
// room.nRemaining.
bool MemoryAllowsRead(std::uint64_t nPending, const MemoryRoom& room);

// For bytes the program keeps in its log that it did not read, such as the
// bytes it sent: true when keeping nBytes leaves the reserve, as a read of
// as many bytes would (MemoryAllowsRead), and they are then counted against
// the room as a read's are, so that the reads after them see them; false,
// with nothing counted, when they would not fit. It never waits and never
// tells the user: that is the caller's to do.
bool AdmitLoggedBytes(std::uint64_t nBytes);

} // namespace wirelet
