#pragma once
// The far side of the limit tests: the real main window, listening on
// 127.0.0.1, in a process whose address space is limited to what it takes
// once open plus a given headroom (or to a given size), or whose files are
// limited to a given size. It talks to the test over its standard streams,
// a line at a time:
//
//   out  PORT <port>           listening
//   out  REPORT                an "Out of memory." box was shown (and closed)
//   in   EMPTY                 the test's peer can send no more
//   out  LOG <count> <hash>    the bytes the log shows (DumpBytes.h)
//   out  EMPTIED               the receive box was emptied and read back
//   ...                        (as often as the test asks)
//   out  LOG <count> <hash>    once the peer has closed: the log since then
//   out  REPORTS <n>           the boxes shown in all; then the process ends

#include <cstdint>

struct WindowLimit {
    enum class Kind { None, AddressSpaceHeadroom, AddressSpace, FileSize };
    Kind kind = Kind::AddressSpaceHeadroom;
    std::uint64_t nBytes = 0;
};

int RunLimitedWindow(const WindowLimit& limit);
