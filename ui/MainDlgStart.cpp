// The command line's start command, carried out through the window's own
// boxes and its Listen/Connect command.

#include "platform/window/CommandLine.h"
#include "res/resource.h"
#include "ui/MainDlg.h"

void CMainDlg::RunStartCommand(const CStartCommand& cmdInfo) {
    switch (cmdInfo.m_nStartCommand) {
    case CStartCommand::Nothing:
        return;
    case CStartCommand::Listen:
        if (!m_bServerMode)
            OnServer();
        if (!cmdInfo.m_strAddress.IsEmpty()) {
            const int nIndex = m_cbInterface.FindStringExact(-1, cmdInfo.m_strAddress);
            if (nIndex == CB_ERR)
                return;
            m_cbInterface.SetCurSel(nIndex);
        }
        break;
    case CStartCommand::Connect:
        if (m_bServerMode)
            OnClient();
        SetDlgItemText(IDC_IP, cmdInfo.m_strAddress);
        break;
    }
    SetDlgItemText(IDC_PORT, cmdInfo.m_strPort);
    OnListen();

    // A failed connect leaves no client and puts the system's text, ended by
    // CR LF, at the top of the log.
    if (cmdInfo.m_nStartCommand == CStartCommand::Connect && !m_pClient) {
        const std::string_view log = m_strReceive.View();
        const CString strReason(log.substr(0, log.find("\r\n")));
        CString strLine;
        strLine.Format("%s: %s", cmdInfo.m_strOption.GetString(), strReason.GetString());
        wirelet::WriteErrorLine(strLine);
    }
}
