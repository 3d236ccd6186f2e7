// The main window's two other ways of ending a connection, beside Close
// Connection and on the same connection: Half-Close (Send FIN) ends our
// sending and keeps reading the peer's answer until the peer closes, which
// is logged as any peer's close; Reset (Send RST) aborts the connection.
// Neither writes a line of its own, as Close Connection writes none.

#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/window/MessageBox.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

CAsyncSocket* CMainDlg::GetSelectedConnection() {
    if (!m_bServerMode)
        return m_pClient;
    if (!m_pListener)
        return nullptr;
    CPeerEntry* pEntry = m_pListener->FindByName(GetSelectedPeer());
    return pEntry ? pEntry->m_pSocket : nullptr;
}

BOOL CMainDlg::RefusedAsHalfClosed(const CString& strPeer) {
    const CAsyncSocket* pSocket = GetSelectedConnection();
    if (!pSocket || !pSocket->IsSendShutDown())
        return FALSE;
    CString strText;
    strText.Format("Nothing was sent: the connection to %s is half-closed. Half-Close (Send FIN) "
                   "ended the sending on it; it still receives until the peer closes it.",
                   strPeer.GetString());
    AfxMessageBox(strText);
    return TRUE;
}

BOOL CMainDlg::OnClosingCommand(UINT nID) {
    switch (nID) {
    case IDM_HALF_CLOSE:
        if (CAsyncSocket* pSocket = GetSelectedConnection()) {
            // Our sending ends: so does a repeat to that peer.
            StopRepeat(SendTarget());
            pSocket->ShutDown(CAsyncSocket::sends);
        }
        return TRUE;
    case IDM_RESET_CONNECTION:
        // Close Connection's own steps, with a close that resets.
        if (CAsyncSocket* pSocket = GetSelectedConnection())
            pSocket->ResetOnClose();
        OnCloseConnection();
        return TRUE;
    default:
        return FALSE;
    }
}

void CMainDlg::ShowConnectionMenu() {
    const CAsyncSocket* pSocket = GetSelectedConnection();
    m_connectionMenu.ShowState(pSocket != nullptr, pSocket && pSocket->IsSendShutDown());
}
