// The main window's side of what a connection sends on its own (a file, the
// texts queued behind it, the copies of a repeat): with Log Sent Data on,
// the log takes the bytes the system took, in the sizes they went out in,
// under the name of the peer they went to; the memory guard of reads applies
// to them as to received data, and bytes it has no room for wait, without a
// byte dropped, until memory allows. The file's progress and end and the
// repeat's copies follow from the same reports.

#include "net/Outgoing.h"
#include "platform/text/SystemMessage.h"
#include "platform/window/Timer.h"
#include "ui/MainDlg.h"

#include <algorithm>

namespace {

// How often bytes that the log had no room for ask again.
constexpr UINT kAdmitTimer = 2;
constexpr UINT kAdmitRetryMs = 100;

} // namespace

LRESULT CMainDlg::OnOutgoingEvent(const COutgoingReport& report) {
    const CString& strPeer = *report.pPeer;
    switch (report.kind) {
    case COutgoingReport::Admit:
        return AdmitOutgoing(strPeer, report.nCount);
    case COutgoingReport::Taken:
        LogSentData(strPeer, *report.pBlock, report.nAt, report.nCount);
        if (report.source == OutgoingSource::Repeat)
            OnRepeatTaken(strPeer, report.nCount);
        return 0;
    case COutgoingReport::Drained:
        OnRepeatDrained(strPeer);
        return 0;
    case COutgoingReport::Failed:
        if (report.source == OutgoingSource::File)
            OnFileSendEvent(report);
        // Nothing more goes on that connection: the repeat ends too.
        if (report.bConnectionFailed)
            StopRepeat(strPeer, FormatSystemMessage(report.nError).GetString());
        return 0;
    case COutgoingReport::Progress:
    case COutgoingReport::Done:
        OnFileSendEvent(report);
        return 0;
    }
    return 0;
}

BOOL CMainDlg::AdmitOutgoing(const CString& strPeer, std::size_t nCount) {
    if (AdmitSentData(nCount))
        return TRUE;
    if (std::find(m_admitWaiting.begin(), m_admitWaiting.end(), strPeer) == m_admitWaiting.end())
        m_admitWaiting.push_back(strPeer);
    SetTimer(GetSafeHwnd(), kAdmitTimer, kAdmitRetryMs);
    return FALSE;
}

void CMainDlg::ResumeOutgoing() {
    KillTimer(GetSafeHwnd(), kAdmitTimer);
    // Each asks again, and waits again when there is still no room.
    const std::vector<CString> waiting = std::move(m_admitWaiting);
    m_admitWaiting.clear();
    for (const CString& strPeer : waiting)
        if (COutgoing* pOutgoing = OutgoingTo(strPeer))
            pOutgoing->Resume();
}

void CMainDlg::OnTimer(UINT nIDEvent) {
    if (nIDEvent == kAdmitTimer)
        ResumeOutgoing();
    else
        OnRepeatTick();
}
