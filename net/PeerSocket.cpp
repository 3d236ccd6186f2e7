#include "net/PeerSocket.h"

void CPeerSocket::OnReceive(int) {
    // A data report never frees this object (only a close report does), so
    // it is still here when the report returns.
    if (!m_read.Deliver(*this, AdmittedBytes(),
                        [this](const CKeptBytes& read) { return m_onData(*this, read); }))
        HoldReceived();
}

void CPeerSocket::OnSend(int) {
    m_outgoing.OnWritable();
}

void CPeerSocket::OnClose(int) {
    const ClosedReport onClosed = m_onClosed;
    onClosed(*this);
}
