#include "net/PeerSocket.h"

#include "net/PendingRead.h"

void CPeerSocket::OnReceive(int) {
    const int received = ReceivePending(*this, m_buffer);
    if (received < 0)
        return;
    // Each report runs on a copy of its callback: the listener may free this
    // object, and the callback with it, inside the call. Nothing of this
    // object is touched afterwards.
    const DataReport onData = m_onData;
    onData(*this, m_buffer.data(), static_cast<UINT>(received));
}

void CPeerSocket::OnClose(int) {
    const ClosedReport onClosed = m_onClosed;
    onClosed(*this);
}
