#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// CNameLookup: finds the IPv4 address of a host name for a waiting connect,
// off the user interface thread, so that a name server that is slow to answer
// does not freeze the windows.

#include <cstdint>
#include <functional>

class CNameLookup {
public:
    // Looks pszHost up: true with its first IPv4 address (network byte
    // order), false when there is none. Runs on a worker thread.
    using Function = std::function<bool(const char* pszHost, std::uint32_t& nAddress)>;

    // Puts fn in place of the function that does the lookup (the system's
    // name lookup to begin with) and returns the one it replaces. For tests,
    // which can't point the system's lookup at a name server of their own.
    static Function Replace(Function fn);

    // Looks pszHost up on a worker thread of its own and waits for the answer
    // the way a socket wait does: in a nested event loop, windows repaint,
    // while input, window commands and socket notifications are held. Ending
    // the waits early does not cut it short: it lasts as long as the lookup.
    // True with the address, false when the name has none.
    static bool Run(const char* pszHost, std::uint32_t& nAddress);
};
