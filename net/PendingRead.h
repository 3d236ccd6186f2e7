#pragma once
// CPendingRead: a connection's reading of everything pending in one go, into
// storage of its own for each read (whoever takes the bytes keeps that
// storage rather than a copy), and the bytes of a read that memory ran out
// for, kept until they are taken.

#include "platform/text/ByteBuffer.h"
#include "platform/text/WinTypes.h"

#include <functional>

class CSocket;

class CPendingRead {
public:
    // Takes the nCount bytes of one read at the start of block, sharing the
    // block (which nobody writes again): false when memory ran out before
    // they were taken, and nothing of them was kept anywhere.
    using Taker = std::function<bool(const CByteBuffer& block, UINT nCount)>;

    // Reads the bytes pending on the socket, as many as nAdmitted at most
    // (0: all; 0 bytes when the read failed or found the end of the stream),
    // and hands them to take, unless bytes kept
    // from an earlier read wait: then those go, and nothing is read. False
    // when the bytes were not taken (take refused them, or memory ran out for
    // what take made of them: they are kept for the next call; or memory ran
    // out for their storage: nothing was read, and the next call reads). True
    // as well when the pending count could not be read, and nothing was
    // read.
    bool Deliver(CSocket& socket, unsigned long nAdmitted, const Taker& take);

private:
    // The bytes of a read not taken yet, when m_bKept.
    CByteBuffer m_block;
    UINT m_nCount = 0;
    bool m_bKept = false;
};
