#pragma once
// CPendingRead: a connection's reading of everything pending in one go, and
// the bytes of a read that memory ran out for, kept until they are taken.

#include "platform/text/WinTypes.h"

#include <functional>
#include <vector>

class CSocket;

class CPendingRead {
public:
    // Takes the bytes of one read: false when memory ran out before they
    // were taken, and nothing of them was kept anywhere.
    using Taker = std::function<bool(const unsigned char* pData, UINT nCount)>;

    // Reads all bytes pending on the socket (sized to the pending count
    // first; 0 bytes when the read failed or found the end of the stream)
    // and hands them to take, unless bytes kept from an earlier read wait:
    // then those go, and nothing is read. False when the bytes were not
    // taken (take refused them, or memory ran out for the buffer or for
    // what take made of them): they are kept for the next call. True as
    // well when the pending count could not be read, and nothing was read.
    // The buffer's storage is kept from call to call.
    bool Deliver(CSocket& socket, const Taker& take);

private:
    std::vector<unsigned char> m_buffer;
    // The buffer holds bytes not taken yet.
    bool m_bKept = false;
};
