#pragma once
// Reading everything that is pending on a connection in one go.

#include <vector>

class CSocket;

// Reads all bytes pending on the socket into buffer, which is sized to the
// pending count first and afterwards holds exactly the bytes read; its storage
// is kept from call to call, so a connection reuses one buffer. Returns how many bytes the read
// delivered (0 when it failed or found the end of the stream), or -1 when the pending count could
// not be read, in which case nothing was read.
int ReceivePending(CSocket& socket, std::vector<unsigned char>& buffer);
