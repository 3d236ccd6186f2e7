#include "net/PendingRead.h"

#include "platform/socket/Socket.h"

#include <climits>
#include <new>

namespace {

// Reads all bytes pending into buffer; false when the pending count could
// not be read, and nothing was read.
bool ReceivePending(CSocket& socket, std::vector<unsigned char>& buffer) {
    unsigned long pending = 0;
    if (!socket.IOCtl(FIONREAD, &pending))
        return false;
    if (pending > INT_MAX)
        pending = INT_MAX;
    buffer.resize(pending);
    const int received = socket.Receive(buffer.data(), static_cast<int>(pending));
    buffer.resize(static_cast<std::size_t>(received == SOCKET_ERROR ? 0 : received));
    return true;
}

} // namespace

bool CPendingRead::Deliver(CSocket& socket, const Taker& take) {
    try {
        if (!m_bKept && !ReceivePending(socket, m_buffer))
            return true;
        m_bKept = true;
        if (take(m_buffer.data(), static_cast<UINT>(m_buffer.size())))
            m_bKept = false;
    } catch (const std::bad_alloc&) {
        // Out of memory for the buffer or what take made: as a refusal.
    }
    return !m_bKept;
}
