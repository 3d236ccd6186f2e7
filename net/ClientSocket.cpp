#include "net/ClientSocket.h"

#include "format/HexDump.h"
#include "format/PeerName.h"
#include "net/EndpointEvents.h"
#include "net/PendingRead.h"
#include "platform/window/WindowHandle.h"

#include <new>

void CClientSocket::OnReceive(int) {
    // A read the log could not take is sent again before anything more is
    // read. The window deletes this object only in its closed event.
    try {
        if (!m_bHeld && ReceivePending(*this, m_buffer) < 0)
            return;
        m_bHeld = true;
        HexDumpInto(m_buffer.data(), static_cast<UINT>(m_buffer.size()), m_strDump);
        if (SendMessage(m_hOwnerWnd, WM_CLIENT_EVENT, EVENT_DATA,
                        reinterpret_cast<LPARAM>(m_strDump.GetString())) != EVENT_DATA_REFUSED) {
            m_bHeld = false;
            return;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory for the buffer or the dump: the same as a refusal.
    }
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
