#include "net/PendingRead.h"

#include "net/ReadStorage.h"
#include "platform/socket/Socket.h"

#include <climits>
#include <new>

namespace {

// Reads the bytes pending into the read storage, as many as nAdmitted at
// most (0: no bound); false when the pending count could not be read, and
// nothing was read.
bool ReceivePending(CSocket& socket, unsigned long nAdmitted, CKeptBytes& read) {
    unsigned long pending = 0;
    if (!socket.IOCtl(FIONREAD, &pending))
        return false;
    if (nAdmitted > 0 && pending > nAdmitted)
        pending = nAdmitted;
    if (pending > INT_MAX)
        pending = INT_MAX;
    char* pRoom = ReadStorage().Room(pending > 0 ? pending : 1);
    const int received = socket.Receive(pRoom, static_cast<int>(pending));
    read = ReadStorage().Keep(received == SOCKET_ERROR ? 0 : static_cast<std::size_t>(received));
    return true;
}

} // namespace

bool CPendingRead::Deliver(CSocket& socket, unsigned long nAdmitted, const Taker& take) {
    try {
        if (!m_bKept) {
            if (!ReceivePending(socket, nAdmitted, m_read))
                return true;
            m_bKept = true;
        }
        if (take(m_read)) {
            // The taker shares the storage now.
            m_bKept = false;
            m_read = CKeptBytes();
        }
    } catch (const std::bad_alloc&) {
        // Out of memory for the storage (nothing was read: the read comes
        // again) or for what take made (the bytes are kept): as a refusal.
        return false;
    }
    return !m_bKept;
}
