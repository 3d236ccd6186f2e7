#include "net/PeerSocket.h"

#include "net/PendingRead.h"

#include <new>

void CPeerSocket::OnReceive(int) {
    // A read the log could not take is delivered before anything more is
    // read. A data report never frees this object (only a close report
    // does), so it is still here when the report returns.
    try {
        if (!m_bHeld && ReceivePending(*this, m_buffer) < 0)
            return;
        m_bHeld = true;
        if (m_onData(*this, m_buffer.data(), static_cast<UINT>(m_buffer.size()))) {
            m_bHeld = false;
            return;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory for the buffer or the dump: the same as a refusal.
    }
    HoldReceived();
}

void CPeerSocket::OnClose(int) {
    const ClosedReport onClosed = m_onClosed;
    onClosed(*this);
}
