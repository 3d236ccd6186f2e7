#pragma once
// CPendingRead: a connection's reading of everything pending in one go, into
// the program's read storage (ReadStorage.h; whoever takes the bytes shares
// that storage rather than copying it), and the bytes of a read that memory
// ran out for, kept until they are taken.

#include "platform/text/ReadArena.h"
#include "platform/text/WinTypes.h"

#include <functional>

class CSocket;

class CPendingRead {
public:
    // Takes the bytes of one read, sharing their block (where nobody writes
    // them again): false when memory ran out before they were taken, and
    // nothing of them was kept anywhere.
    using Taker = std::function<bool(const CKeptBytes& read)>;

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
    CKeptBytes m_read;
    bool m_bKept = false;
};
