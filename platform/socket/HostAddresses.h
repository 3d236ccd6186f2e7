#pragma once
// The host's own IPv4 addresses, as the interface list shows them.

#include "platform/text/CString.h"

#include <vector>

struct HostAddress {
    CString strAddress; // dotted decimal
    bool bLoopback;
};

namespace wirelet {

// Orders addresses for the list: the others first in the order given, then
// the loopback ones; each address once.
std::vector<CString> OrderHostAddresses(const std::vector<HostAddress>& addresses);

// The IPv4 address of every interface that is up, read from the system's
// interface table and ordered by OrderHostAddresses. Empty when the table
// can't be read.
std::vector<CString> GetHostAddresses();

} // namespace wirelet
