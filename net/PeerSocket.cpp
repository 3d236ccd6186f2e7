#include "net/PeerSocket.h"

#include "net/ListenSocket.h"
#include "net/PendingRead.h"

void CPeerSocket::OnReceive(int) {
    const int received = ReceivePending(*this, m_buffer);
    if (received < 0 || !m_pListener)
        return;
    m_pListener->OnPeerData(this, m_buffer.data(), static_cast<UINT>(received));
}

void CPeerSocket::OnClose(int) {
    // This object is gone when the call returns: nothing of it may be touched.
    if (m_pListener)
        m_pListener->OnPeerClosed(this);
}
