// The main window's repeated send. "Repeat Send..." in the send box's menu
// asks how many copies and how often, then hands the connection of the
// selected peer (server mode) or the connection (client mode) a copy of the
// bytes Send would send now, every interval, from a timer: the window stays
// live between copies. A copy goes only once the one before has gone, so a
// peer that stops reading makes the repeat wait, as the caption says; the
// copies queue with a file and the texts of Send, never inside them. Stop
// Repeating, Close Connection of that peer, Shutdown, the mode buttons and
// the peer's close end it, and the log then says how it ended, as it does
// when every copy went or the connection failed.

#include "format/TimeStamp.h"
#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Timer.h"
#include "res/resource.h"
#include "ui/MainDlg.h"
#include "ui/RepeatDlg.h"
#include "ui/RepeatLines.h"
#include "ui/SendBytes.h"

namespace {

constexpr UINT kRepeatTimer = 1;

constexpr char kNothingToRepeat[] =
    "There is nothing to repeat: type the bytes to send in the send box first.";

} // namespace

COutgoing* CMainDlg::RepeatOutgoing() const {
    if (!m_repeat.IsRunning())
        return nullptr;
    if (m_repeat.m_bServerMode)
        return m_pListener ? m_pListener->OutgoingTo(m_repeat.m_strTo) : nullptr;
    return m_pClient ? &m_pClient->Outgoing() : nullptr;
}

void CMainDlg::OnRepeatSend() {
    const CString strPeer = SendTarget();
    if (m_repeat.IsRunning() || !OutgoingTo(strPeer))
        return;
    // The bytes are those Send would send now; a text that can't be read
    // repeats nothing.
    CString strText;
    if (CWnd* pSend = GetDlgItem(IDC_SEND_TEXT))
        pSend->GetWindowText(strText);
    const CSendBytes bytes = MakeSendBytes(strText, m_sendChoices);
    if (bytes.IsRefused()) {
        AfxMessageBox(bytes.m_strRefusal);
        return;
    }
    if (bytes.m_strBytes.IsEmpty()) {
        AfxMessageBox(kNothingToRepeat);
        return;
    }
    if (RefusedAsHalfClosed(strPeer))
        return;
    CRepeatDlg dlgRepeat(this);
    dlgRepeat.m_nCount = m_nRepeatCount;
    dlgRepeat.m_nInterval = m_nRepeatInterval;
    if (dlgRepeat.DoModal() != IDOK)
        return;
    m_nRepeatCount = dlgRepeat.m_nCount;
    m_nRepeatInterval = dlgRepeat.m_nInterval;
    // The dialog's loop went on: the connection may be gone.
    COutgoing* pOutgoing = OutgoingTo(strPeer);
    if (!pOutgoing || m_repeat.IsRunning())
        return;
    m_repeat = CRepeatSend();
    m_repeat.m_strTo = strPeer;
    m_repeat.m_bServerMode = m_bServerMode;
    m_repeat.m_strBytes = bytes.m_strBytes;
    m_repeat.m_nCount = m_nRepeatCount;
    m_repeat.m_nInterval = m_nRepeatInterval;
    pOutgoing->ReportTo(GetSafeHwnd(), strPeer);
    SetTimer(GetSafeHwnd(), kRepeatTimer, m_repeat.m_nInterval);
    QueueRepeatCopy(*pOutgoing);
    ShowSendChoices();
}

void CMainDlg::QueueRepeatCopy(COutgoing& outgoing) {
    outgoing.Queue(m_repeat.m_strBytes, OutgoingSource::Repeat);
    ++m_repeat.m_nQueued;
    // The last copy is handed over: the repeat ends once it has gone.
    if (!m_repeat.WantsMore())
        KillTimer(GetSafeHwnd(), kRepeatTimer);
}

void CMainDlg::OnRepeatTick() {
    COutgoing* pOutgoing = RepeatOutgoing();
    // A waiting Send has the connection: the copy goes at a later tick, so
    // that the two never interleave.
    if (!pOutgoing || !m_repeat.WantsMore() || m_bSending)
        return;
    if (pOutgoing->IsBusy()) {
        // The copy before has not gone (the peer reads slowly, or a file
        // goes first): no tick until it has.
        KillTimer(GetSafeHwnd(), kRepeatTimer);
        m_repeat.m_bWaiting = TRUE;
        ShowSendChoices();
        return;
    }
    QueueRepeatCopy(*pOutgoing);
}

void CMainDlg::OnRepeatTaken(const CString& strPeer, std::size_t nCount) {
    if (!m_repeat.IsRunning() || strPeer != m_repeat.m_strTo)
        return;
    const UINT nSentBefore = m_repeat.m_nSent;
    m_repeat.CountTaken(nCount);
    if (m_repeat.m_nSent != nSentBefore)
        ShowSendChoices();
}

void CMainDlg::OnRepeatDrained(const CString& strPeer) {
    COutgoing* pOutgoing = RepeatOutgoing();
    if (!pOutgoing || strPeer != m_repeat.m_strTo)
        return;
    if (m_repeat.IsComplete()) {
        EndRepeat(RepeatDoneLine(FormatTimeStamp(), m_repeat.m_strTo, m_repeat.m_nCount,
                                 m_repeat.m_nBytesSent));
        return;
    }
    if (!m_repeat.m_bWaiting)
        return;
    // The copy that was due goes now, and the ticks go on from here.
    m_repeat.m_bWaiting = FALSE;
    SetTimer(GetSafeHwnd(), kRepeatTimer, m_repeat.m_nInterval);
    QueueRepeatCopy(*pOutgoing);
    ShowSendChoices();
}

void CMainDlg::StopRepeat(const CString& strPeer, const char* pszReason) {
    if (!m_repeat.IsRunning() || (!strPeer.IsEmpty() && strPeer != m_repeat.m_strTo))
        return;
    if (COutgoing* pOutgoing = RepeatOutgoing())
        pOutgoing->Drop(OutgoingSource::Repeat);
    const CString strTime = FormatTimeStamp();
    EndRepeat(pszReason ? RepeatFailedLine(strTime, m_repeat.m_strTo, m_repeat.m_nSent,
                                           m_repeat.m_nCount, m_repeat.m_nBytesSent, pszReason)
                        : RepeatStoppedLine(strTime, m_repeat.m_strTo, m_repeat.m_nSent,
                                            m_repeat.m_nCount, m_repeat.m_nBytesSent));
}

void CMainDlg::EndRepeat(const CString& strLine) {
    KillTimer(GetSafeHwnd(), kRepeatTimer);
    m_repeat = CRepeatSend();
    LogLine(strLine);
    ShowReceived();
    ShowSendChoices();
}
