#pragma once
// Peer names: how the program names the other end of a connection, as the key of
// the server's peer registry and the text of a peer-list item ("10.0.0.5-1025").

#include "platform/text/CString.h"

// Returns the address text, a hyphen and the port in signed decimal ("%s-%d").
// The address text is taken as it is: a dotted address or a typed host name.
CString FormatPeerName(const CString& address, int port);
