#include "net/PendingRead.h"

#include "platform/socket/Socket.h"

#include <climits>
#include <new>

namespace {

// Reads the bytes pending into fresh storage, as many as nAdmitted at most
// (0: no bound); false when the pending count could not be read, and nothing
// was read.
bool ReceivePending(CSocket& socket, unsigned long nAdmitted, CByteBuffer& block, UINT& nCount) {
    unsigned long pending = 0;
    if (!socket.IOCtl(FIONREAD, &pending))
        return false;
    if (nAdmitted > 0 && pending > nAdmitted)
        pending = nAdmitted;
    if (pending > INT_MAX)
        pending = INT_MAX;
    block = CByteBuffer(pending > 0 ? pending : 1);
    const int received = socket.Receive(block.Data(), static_cast<int>(pending));
    nCount = received == SOCKET_ERROR ? 0 : static_cast<UINT>(received);
    return true;
}

} // namespace

bool CPendingRead::Deliver(CSocket& socket, unsigned long nAdmitted, const Taker& take) {
    try {
        if (!m_bKept) {
            if (!ReceivePending(socket, nAdmitted, m_block, m_nCount))
                return true;
            m_bKept = true;
        }
        if (take(m_block, m_nCount)) {
            // The taker keeps the storage; the next read gets its own.
            m_bKept = false;
            m_block = CByteBuffer();
        }
    } catch (const std::bad_alloc&) {
        // Out of memory for the storage (nothing was read: the read comes
        // again) or for what take made (the bytes are kept): as a refusal.
        return false;
    }
    return !m_bKept;
}
