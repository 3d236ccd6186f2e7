// The main window's network commands: Listen/Connect, Shutdown, Close
// Connection and Send, and which commands end a send that waits. Commands that
// read the boxes may show the refused-port message box, whose loop goes on
// dispatching endpoint events; so the mode and the endpoint pointers are
// looked at only after the reading step.

#include "format/LogLines.h"
#include "format/PeerName.h"
#include "format/TimeStamp.h"
#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/socket/LastError.h"
#include "platform/text/SystemMessage.h"
#include "platform/window/MessageBox.h"
#include "res/resource.h"
#include "ui/MainDlg.h"
#include "ui/SendBytes.h"

namespace {

constexpr int kListenBacklog = 5;

constexpr char kNoMemoryToLogSend[] =
    "There is not enough memory left to log this send, so nothing was sent. Free some memory "
    "or turn off Log Sent Data, then send again.";

CString SelectedText(const CComboBox& list) {
    CString strText;
    const int nIndex = list.GetCurSel();
    if (nIndex != CB_ERR)
        list.GetLBText(nIndex, strText);
    return strText;
}

} // namespace

CString CMainDlg::GetSelectedPeer() const {
    return SelectedText(m_cbPeers);
}

void CMainDlg::DestroyListener() {
    if (!m_pListener)
        return;
    if (m_bFileServerMode)
        StopFileSend(CString());
    if (m_repeat.m_bServerMode)
        StopRepeat(CString());
    m_pListener->Close();
    delete m_pListener;
    m_pListener = nullptr;
}

void CMainDlg::DestroyClient() {
    if (!m_pClient)
        return;
    if (!m_bFileServerMode)
        StopFileSend(CString());
    if (!m_repeat.m_bServerMode)
        StopRepeat(CString());
    m_pClient->Close();
    delete m_pClient;
    m_pClient = nullptr;
    m_strClientPeer.Empty();
}

void CMainDlg::OnListen() {
    UpdateData(TRUE);
    const CString strInterface = SelectedText(m_cbInterface);
    // The established line bears the moment the user asked, not the moment
    // the connect completed.
    const CString strTime = FormatTimeStamp();

    if (m_bServerMode) {
        // The old listener's names stay in the peer list.
        DestroyListener();
        m_pListener = new CListenSocket;
        m_pListener->SetParams(GetSafeHwnd(), strInterface, m_nPort);
        if (m_pListener->Create(m_nPort, SOCK_STREAM, FD_ALL_EVENTS, strInterface))
            m_pListener->Listen(kListenBacklog);
        return;
    }

    DestroyClient();
    m_pClient = new CClientSocket;
    m_pClient->SetOwnerWindow(GetSafeHwnd());
    m_pClient->Create(0, SOCK_STREAM, FD_ALL_EVENTS, strInterface);
    const CString strPeer = FormatPeerName(m_strIP, static_cast<int>(m_nPort));
    m_strClientPeer = strPeer;
    // Waits until the attempt ends: the window repaints but takes no input.
    if (m_pClient->Connect(m_strIP, m_nPort)) {
        m_cbPeers.AddString(strPeer);
        m_cbPeers.SetCurSel(0);
        CString strLine;
        strLine.Format(FMT_ESTABLISHED_LINE, strTime.GetString(), strPeer.GetString());
        LogLine(strLine);
    } else {
        const int nError = GetLastError();
        LogLine(FormatSystemMessage(nError) + "\r\n");
        DestroyClient();
    }
    UpdateData(FALSE);
}

void CMainDlg::OnShutdown() {
    m_cbPeers.ResetContent();
    DestroyListener();
    DestroyClient();
    UpdateData(FALSE);
}

void CMainDlg::OnCloseConnection() {
    const int nIndex = m_cbPeers.GetCurSel();
    const CString strPeer = GetSelectedPeer();
    if (m_bServerMode) {
        if (!m_pListener)
            return;
        StopFileSend(strPeer);
        StopRepeat(strPeer);
        m_pListener->RemoveByName(strPeer);
    } else {
        if (!m_pClient)
            return;
        DestroyClient();
    }
    if (nIndex != CB_ERR)
        m_cbPeers.DeleteString(static_cast<UINT>(nIndex));
}

void CMainDlg::OnSendText() {
    const CString strPeer = GetSelectedPeer();
    UpdateData(TRUE);
    // A text that can't be read as the send choices say sends nothing; the
    // box keeps it, to be put right.
    const CSendBytes bytes = MakeSendBytes(m_strSend, m_sendChoices);
    if (bytes.IsRefused()) {
        AfxMessageBox(bytes.m_strRefusal);
        return;
    }
    if (RefusedAsHalfClosed(m_bServerMode ? strPeer : m_strClientPeer))
        return;
    // A file or a repeat's copy going out to that peer goes first: the text
    // waits behind it, and is logged when the system takes it.
    if (COutgoing* pOutgoing = OutgoingTo(m_bServerMode ? strPeer : m_strClientPeer);
        pOutgoing && pOutgoing->IsBusy()) {
        pOutgoing->ReportTo(GetSafeHwnd(), m_bServerMode ? strPeer : m_strClientPeer);
        pOutgoing->Queue(bytes.m_strBytes);
        return;
    }
    if (!AdmitSentData(bytes.m_strBytes.GetLength())) {
        AfxMessageBox(kNoMemoryToLogSend);
        return;
    }
    // A send that fails or that an ending command cut short logs what it
    // handed over before.
    m_bSending = TRUE;
    m_strSendingTo = strPeer;
    std::size_t nSent = 0;
    CString strSentTo = strPeer;
    if (m_bServerMode) {
        if (m_pListener)
            m_pListener->SendTo(strPeer, bytes.m_strBytes, nSent);
    } else if (m_pClient) {
        strSentTo = m_strClientPeer;
        m_pClient->SendAll(bytes.m_strBytes.GetString(), bytes.m_strBytes.GetLength(), nSent);
    }
    m_bSending = FALSE;
    LogSentText(strSentTo, bytes.m_strBytes, nSent);
}

BOOL CMainDlg::CommandEndsWait(UINT message, WPARAM wParam) const {
    if (!m_bSending)
        return FALSE;
    if (message == WM_SYSCOMMAND)
        return (wParam & 0xFFF0) == SC_CLOSE;
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_SHUTDOWN:
    case IDCANCEL:
        return TRUE;
    case IDC_SERVER:
        return !m_bServerMode;
    case IDC_CLIENT:
        return m_bServerMode;
    case IDC_CLOSE_CONNECTION:
    case IDM_HALF_CLOSE:
    case IDM_RESET_CONNECTION:
        // These end the connection that bears the selected name.
        return !m_bServerMode || GetSelectedPeer() == m_strSendingTo;
    default:
        return FALSE;
    }
}
