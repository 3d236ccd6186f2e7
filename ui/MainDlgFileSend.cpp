// The main window's file send. "Send File..." in the send box's menu streams
// a chosen file to the selected peer (server mode) or the connection (client
// mode) while the window goes on taking input and logging; the connection
// sends it on its own (net/Outgoing.h). A Send pressed meanwhile to that peer
// goes after the file. Once it has run half a second the Send group's caption
// shows its progress. Stop Sending, Close Connection of that peer, Shutdown
// and the mode buttons end it, as does the peer's close; the log then says how
// it ended, as it does when every byte went or the connection failed.

#include "format/LogLines.h"
#include "format/TimeStamp.h"
#include "net/ClientSocket.h"
#include "net/ListenSocket.h"
#include "platform/text/SystemMessage.h"
#include "platform/window/FileDialog.h"
#include "platform/window/MessageBox.h"
#include "res/resource.h"
#include "ui/FileSendLines.h"
#include "ui/MainDlg.h"

#include <memory>

namespace {

// A send shorter than this shows no progress.
constexpr std::chrono::milliseconds kShowProgressAfter(500);

// The file's name without its folder, as the log names it.
CString FileNameOf(const CString& strPath) {
    const std::string_view path = strPath.View();
    const std::size_t nSlash = path.rfind('/');
    return CString(nSlash == std::string_view::npos ? path : path.substr(nSlash + 1));
}

} // namespace

COutgoing* CMainDlg::OutgoingTo(const CString& strPeer) const {
    if (m_bServerMode)
        return m_pListener ? m_pListener->OutgoingTo(strPeer) : nullptr;
    return m_pClient ? &m_pClient->Outgoing() : nullptr;
}

COutgoing* CMainDlg::FileOutgoing() const {
    if (m_bFileServerMode)
        return m_pListener ? m_pListener->OutgoingTo(m_strFileTo) : nullptr;
    return m_pClient ? &m_pClient->Outgoing() : nullptr;
}

CString CMainDlg::SendTarget() const {
    return m_bServerMode ? GetSelectedPeer() : m_strClientPeer;
}

void CMainDlg::OnSendFile() {
    const CString strPeer = SendTarget();
    if (!m_strFileTo.IsEmpty() || !OutgoingTo(strPeer))
        return;
    CFileDialog dlgFile(TRUE, "Send File", nullptr, 0, this);
    if (dlgFile.DoModal() != IDOK)
        return;
    // The dialog's loop went on logging: the connection may be gone.
    COutgoing* pOutgoing = OutgoingTo(strPeer);
    if (!pOutgoing || !m_strFileTo.IsEmpty())
        return;
    auto pFile = std::make_unique<CFile>();
    if (!pFile->Open(dlgFile.GetPathName())) {
        CString strMessage;
        strMessage.Format("%s can't be read: %s", dlgFile.GetPathName().GetString(),
                          FormatSystemMessage(pFile->GetLastError()).GetString());
        AfxMessageBox(strMessage);
        return;
    }
    m_strFileTo = strPeer;
    m_bFileServerMode = m_bServerMode;
    m_strFileName = FileNameOf(dlgFile.GetPathName());
    m_fileStart = std::chrono::steady_clock::now();
    pOutgoing->ReportTo(GetSafeHwnd(), strPeer);
    pOutgoing->StartFile(std::move(pFile));
}

void CMainDlg::OnFileSendEvent(const COutgoingReport& report) {
    if (m_strFileTo.IsEmpty())
        return;
    switch (report.kind) {
    case COutgoingReport::Progress:
        if (std::chrono::steady_clock::now() - m_fileStart < kShowProgressAfter)
            return;
        m_strFileCaption = FileProgressCaption(report.nSent, report.nTotal);
        ShowSendChoices();
        return;
    case COutgoingReport::Done:
        EndFileSend(FileSentLine(FormatTimeStamp(), m_strFileTo, m_strFileName, report.nTotal));
        return;
    case COutgoingReport::Failed:
        EndFileSend(FileFailedLine(FormatTimeStamp(), m_strFileTo, m_strFileName, report.nSent,
                                   report.nTotal, FormatSystemMessage(report.nError)));
        return;
    default:
        return;
    }
}

void CMainDlg::StopFileSend(const CString& strPeer, const char* pszPeerClosed) {
    if (m_strFileTo.IsEmpty() || (!strPeer.IsEmpty() && strPeer != m_strFileTo))
        return;
    COutgoing* pOutgoing = FileOutgoing();
    const std::uint64_t nTotal = pOutgoing ? pOutgoing->FileLength() : 0;
    const std::uint64_t nSent = pOutgoing ? pOutgoing->CancelFile() : 0;
    const CString strTime = FormatTimeStamp();
    EndFileSend(
        pszPeerClosed
            ? FileFailedLine(strTime, m_strFileTo, m_strFileName, nSent, nTotal, pszPeerClosed)
            : FileCancelledLine(strTime, m_strFileTo, m_strFileName, nSent, nTotal));
}

void CMainDlg::EndFileSend(const CString& strLine) {
    m_strFileTo.Empty();
    m_strFileName.Empty();
    m_strFileCaption.Empty();
    LogLine(strLine);
    ShowReceived();
    ShowSendChoices();
}
