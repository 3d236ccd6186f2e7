/*
 * Formats address and port into one string, both taken unchecked.
 */
#include "format/PeerName.h"

CString FormatPeerName(const CString& address, int port) {
    CString name;
    name.Format("%s-%d", address.GetString(), port);
    return name;
}
