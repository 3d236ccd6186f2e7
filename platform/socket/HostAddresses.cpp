/*
 * Walks the system's interface list, keeps the IPv4 addresses of interfaces that are up as text,
 * and puts them through a two-pass ordering that drops duplicates.
 */
#include "platform/socket/HostAddresses.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::vector<CString> wirelet::OrderHostAddresses(const std::vector<HostAddress>& addresses) {
    std::vector<CString> ordered;
    for (const bool bLoopbackPass : {false, true}) {
        for (const HostAddress& address : addresses) {
            if (address.bLoopback == bLoopbackPass &&
                std::find(ordered.begin(), ordered.end(), address.strAddress) == ordered.end())
                ordered.push_back(address.strAddress);
        }
    }
    return ordered;
}

std::vector<CString> wirelet::GetHostAddresses() {
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0)
        return {};
    std::vector<HostAddress> addresses;
    for (const ifaddrs* p = pList; p; p = p->ifa_next) {
        // An interface can come without an address, so the pointer is tested before the family is
        // read.
        if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET || !(p->ifa_flags & IFF_UP))
            continue;
        const auto* pInet = reinterpret_cast<const sockaddr_in*>(p->ifa_addr);
        char szText[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &pInet->sin_addr, szText, sizeof(szText)))
            addresses.push_back({CString(szText), (p->ifa_flags & IFF_LOOPBACK) != 0});
    }
    // The entries belong to the list, so it is freed only after the loop.
    freeifaddrs(pList);
    return wirelet::OrderHostAddresses(addresses);
}
