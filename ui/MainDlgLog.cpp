// The main window's log choices: Log Sent Data and millisecond time stamps,
// from the receive box's context menu and the command line, the sent data
// they log, and the copy of every entry that goes to the log file
// (ui/MainDlgLogFile.cpp). Each choice is shown checked in the menu and named in the
// Receive group's caption while it is on.

#include "format/DumpFormat.h"
#include "format/LogLines.h"
#include "format/TimeStamp.h"
#include "platform/socket/MemoryGuard.h"
#include "platform/window/DataExchange.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

#include <cstring>
#include <new>

void CMainDlg::ApplyLogChoices() {
    SetTimeStampMilliseconds(m_logChoices.m_bMilliseconds);
    m_receiveMenu.ShowChoices(m_logChoices);
    SetDlgItemText(IDC_RECEIVE_GROUP, CReceiveLogMenu::Caption(m_strReceiveCaption, m_logChoices));
}

void CMainDlg::OnInitControlMenu(int nIDC, CMenu*) {
    if (nIDC == IDC_SEND_TEXT)
        ShowSendBoxMenu();
    else if (nIDC == IDC_RECEIVE)
        m_receiveMenu.ShowChoices(m_logChoices);
    else
        ShowConnectionMenu();
}

BOOL CMainDlg::OnLogCommand(UINT nID) {
    switch (nID) {
    case IDM_LOG_SENT_DATA:
        m_logChoices.m_bLogSent = !m_logChoices.m_bLogSent;
        break;
    case IDM_LOG_MILLISECONDS:
        m_logChoices.m_bMilliseconds = !m_logChoices.m_bMilliseconds;
        break;
    case IDM_LOG_TO_FILE:
        OnLogToFile();
        return TRUE;
    case IDM_STOP_LOG_FILE:
        StopLogFile();
        return TRUE;
    default:
        return FALSE;
    }
    ApplyLogChoices();
    return TRUE;
}

BOOL CMainDlg::AdmitSentData(std::size_t nCount) {
    if (!m_logChoices.m_bLogSent || nCount == 0)
        return TRUE;
    return wirelet::AdmitLoggedBytes(nCount);
}

void CMainDlg::LogSentText(const CString& strPeer, const CString& strText, std::size_t nCount) {
    if (!m_logChoices.m_bLogSent || nCount == 0)
        return;
    const CByteBuffer block(nCount);
    std::memcpy(block.Data(), strText.GetString(), nCount);
    LogSentData(strPeer, block, 0, nCount);
}

void CMainDlg::LogSentData(const CString& strPeer, const CByteBuffer& block, std::size_t nAt,
                           std::size_t nCount) {
    if (!m_logChoices.m_bLogSent || nCount == 0)
        return;
    CString strHeader;
    strHeader.Format(FMT_SENT_DATA_HEADER, FormatTimeStamp().GetString(), strPeer.GetString());
    const CRecord sent(DumpFormat(), block.Share(), nAt, nCount);
    // The bytes went out: an entry that memory runs out for is reported at
    // the command's dispatch point, like any other shortage there.
    if (!PrependReceived(m_strReceive, strHeader.View(), sent))
        throw std::bad_alloc();
    m_logFile.Append(strHeader.View(), &sent, "\r\n");
    UpdateGrownText(this, IDC_RECEIVE, m_strReceive);
}
