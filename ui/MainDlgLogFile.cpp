// The main window's Log to File: every entry the log receives from then on is
// also appended to a file, oldest first, as the box shows it. The file is
// written beside the window (platform/logfile/LogFile.h), which never waits
// on the disk; when the disk can't keep up or a write fails, the file stops
// after the last entry it holds whole and the user is told once, with the
// system's text and the first entry missing. The log in the window is
// untouched either way.

#include "format/LogLines.h"
#include "net/EndpointEvents.h"
#include "platform/text/SystemMessage.h"
#include "platform/window/FileDialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/PostMessage.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

void CMainDlg::LogLine(const CString& strText) {
    PrependLog(m_strReceive, strText);
    m_logFile.Append(strText.View());
}

void CMainDlg::FileData(std::string_view header, LPARAM lParam) {
    if (!m_logFile.IsOpen())
        return;
    const auto* pEvent = reinterpret_cast<const CDataEvent*>(lParam);
    if (pEvent && pEvent->pRead) {
        if (header.empty())
            m_fileRead = *pEvent->pRead; // the server's header follows
        else
            m_logFile.Append(header, pEvent->pRead, "\r\n");
        return;
    }
    // A text: the server's header (above the read it follows), or a text
    // under a header.
    const CString strText = CString(header) + (pEvent && pEvent->pszText ? pEvent->pszText : "");
    if (m_fileRead) {
        m_logFile.Append((strText + "\r\n").View(), &*m_fileRead, "\r\n");
        m_fileRead.reset();
    } else {
        m_logFile.Append((strText + "\r\n").View());
    }
}

void CMainDlg::OnLogToFile() {
    CFileDialog dlgFile(FALSE, "Log to File", "wirelet.log", 0, this);
    if (dlgFile.DoModal() == IDOK)
        StartLogFile(dlgFile.GetPathName());
}

void CMainDlg::StartLogFile(const CString& strPath) {
    StopLogFile();
    int nError = 0;
    if (!m_logFile.Open(strPath, nError)) {
        CString strText;
        strText.Format("Can't log to %s: %s", strPath.GetString(),
                       FormatSystemMessage(nError).GetString());
        AfxMessageBox(strText);
        return;
    }
    // Told after the file's own report has returned.
    m_logFile.SetTroubleReport([this](const CLogFile::Trouble& trouble) {
        m_logTrouble = trouble;
        PostMessage(GetSafeHwnd(), WM_LOG_FILE_TROUBLE, 0, 0);
    });
    m_logChoices.m_strFile = strPath;
    ApplyLogChoices();
}

void CMainDlg::StopLogFile() {
    m_logFile.Close();
    m_fileRead.reset();
    if (m_logChoices.m_strFile.IsEmpty())
        return;
    m_logChoices.m_strFile.Empty();
    ApplyLogChoices();
}

void CMainDlg::OnLogFileTrouble() {
    if (!m_logFile.IsOpen())
        return;
    const CString strPath = m_logFile.GetPath();
    const CString strReason = m_logTrouble.nError != 0
                                  ? FormatSystemMessage(m_logTrouble.nError)
                                  : CString("the disk could not keep up with the log");
    StopLogFile();
    CString strText;
    strText.Format("Logging to %s stopped: %s.\r\n\r\nThe file holds the log up to the entry "
                   "before \"%s\". That entry and every later one are not in the file; the "
                   "log in the window has them all.",
                   strPath.GetString(), strReason.GetString(),
                   m_logTrouble.strFirstMissing.GetString());
    AfxMessageBox(strText);
}
