#include "net/ClientSocket.h"

#include "format/DumpFormat.h"
#include "format/PeerName.h"
#include "net/EndpointEvents.h"
#include "platform/window/WindowHandle.h"

void CClientSocket::OnReceive(int) {
    // The window deletes this object only in its closed event.
    if (!m_read.Deliver(*this, AdmittedBytes(), [this](const CKeptBytes& kept) {
            const CRecord read(DumpFormat(), kept.block.Share(), kept.nAt, kept.nCount);
            const CDataEvent event{&read, nullptr};
            return SendMessage(m_hOwnerWnd, WM_CLIENT_EVENT, EVENT_DATA,
                               reinterpret_cast<LPARAM>(&event)) != EVENT_DATA_REFUSED;
        }))
        HoldReceived();
}

void CClientSocket::OnConnect(int) {
    SendMessage(m_hOwnerWnd, WM_CLIENT_EVENT, EVENT_CONNECTED, 0);
}

void CClientSocket::OnClose(int) {
    CString strAddress;
    UINT nPort = 0;
    // A connection that was reset can't name its peer any more; the window
    // must learn that it ended all the same, so the name is then empty.
    const CString strName = GetPeerName(strAddress, nPort)
                                ? FormatPeerName(strAddress, static_cast<int>(nPort))
                                : CString();
    // The window deletes this object during the call; the name sent is a
    // local, and nothing of the object is used afterwards.
    SendMessage(m_hOwnerWnd, WM_CLIENT_EVENT, EVENT_CLOSED,
                reinterpret_cast<LPARAM>(strName.GetString()));
}

void CClientSocket::OnSend(int) {
    m_outgoing.OnWritable();
}
