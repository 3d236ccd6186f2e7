// The main window's handling of what the endpoints report: the peer list and
// the receive log follow the events, and every event ends with the receive
// box showing the log's new text in front of what the user has there. The
// other boxes are left as the user has them: typing is never undone by a
// peer's data.

#include "format/LogLines.h"
#include "format/TimeStamp.h"
#include "net/ClientSocket.h"
#include "net/EndpointEvents.h"
#include "net/PeerClosedEvent.h"
#include "net/PeerEntry.h"
#include "platform/window/DataExchange.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <new>

namespace {

// Why a file send or a repeat to a peer that closed its connection ended.
const char* const kPeerClosedReason = "The peer closed the connection.";

// Puts what a data event brings in front of the log: the read, or the text,
// under header, followed by a break; all of it or, when memory runs out,
// none of it (false).
bool PrependData(CString& log, std::string_view header, LPARAM lParam) {
    const auto* pEvent = reinterpret_cast<const CDataEvent*>(lParam);
    if (pEvent && pEvent->pRead)
        return PrependReceived(log, header, *pEvent->pRead);
    const char* pszText = pEvent ? pEvent->pszText : nullptr;
    return PrependReceived(log, header, pszText ? pszText : "");
}

} // namespace

LRESULT CMainDlg::OnServerEvent(WPARAM wParam, LPARAM lParam) {
    const CString strTime = FormatTimeStamp();
    switch (wParam) {
    case EVENT_CONNECTED: {
        const auto* pEntry = reinterpret_cast<const CPeerEntry*>(lParam);
        m_cbPeers.AddString(pEntry->m_strName);
        // The oldest peer stays selected.
        m_cbPeers.SetCurSel(0);
        CString strLine;
        strLine.Format(FMT_DETECTED_LINE, strTime.GetString(), pEntry->m_strName.GetString());
        LogLine(strLine);
        break;
    }
    case EVENT_CLOSED: {
        const auto* pEvent = reinterpret_cast<const CPeerClosedEvent*>(lParam);
        StopFileSend(pEvent->m_strName, kPeerClosedReason);
        StopRepeat(pEvent->m_strName, kPeerClosedReason);
        const int nIndex = m_cbPeers.FindStringExact(-1, pEvent->m_strName);
        if (nIndex != CB_ERR)
            m_cbPeers.DeleteString(static_cast<UINT>(nIndex));
        m_cbPeers.SetCurSel(0);
        LogLine(pEvent->m_strLine + "\r\n");
        break;
    }
    case EVENT_DATA:
        // The read comes first and its header second, so the header ends up
        // above it. Each goes in whole, followed by a break, or not at all.
        if (!PrependData(m_strReceive, {}, lParam))
            return EVENT_DATA_REFUSED;
        FileData({}, lParam);
        ShowReceived();
        return 0;
    default:
        break;
    }
    UpdateGrownText(this, IDC_RECEIVE, m_strReceive);
    return 0;
}

LRESULT CMainDlg::OnClientEvent(WPARAM wParam, LPARAM lParam) {
    // Lines name the open connection by the name its Connect gave it,
    // whatever the peer list shows.
    const CString strPeer = m_strClientPeer;
    const CString strTime = FormatTimeStamp();
    CString strLine;
    switch (wParam) {
    case EVENT_CONNECTED:
        strLine.Format(FMT_ESTABLISHED_LINE, strTime.GetString(), strPeer.GetString());
        LogLine(strLine);
        break;
    case EVENT_CLOSED:
        strLine.Format(FMT_CLOSED_LINE, strTime.GetString(), strPeer.GetString());
        LogLine(strLine);
        m_cbPeers.ResetContent();
        StopFileSend(strPeer, kPeerClosedReason);
        StopRepeat(strPeer, kPeerClosedReason);
        // The connection that sent this event is deleted here, inside its
        // own notification; it touches nothing of itself afterwards.
        DestroyClient();
        break;
    case EVENT_DATA:
        strLine.Format(FMT_CLIENT_DATA_HEADER, strTime.GetString(), strPeer.GetString());
        if (!PrependData(m_strReceive, strLine.View(), lParam))
            return EVENT_DATA_REFUSED;
        FileData(strLine.View(), lParam);
        ShowReceived();
        return 0;
    default:
        break;
    }
    UpdateGrownText(this, IDC_RECEIVE, m_strReceive);
    return 0;
}

void CMainDlg::ShowReceived() {
    // The log holds the text now, and the connection counts it as taken
    // whatever happens here: a refresh that memory runs out for leaves the
    // box as it was, and the next one catches up.
    try {
        UpdateGrownText(this, IDC_RECEIVE, m_strReceive);
    } catch (const std::bad_alloc&) {
    }
}
