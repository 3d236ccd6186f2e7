// The send box's choices in the main window: the items of its context menu
// and their keys, and the Send group's caption, which shows a file's progress
// or a repeat's, or else the choices that are not the defaults and what Send
// would send now.

#include "platform/window/Menu.h"
#include "res/resource.h"
#include "ui/MainDlg.h"
#include "ui/RepeatLines.h"
#include "ui/SendBytes.h"
#include "ui/SendCaption.h"

void CMainDlg::InitSendBox() {
    m_sendChoices = m_cmdInfo.m_sendChoices;
    SetControlMenu(IDC_SEND_TEXT, m_sendMenu.GetMenu());
    ShowSendChoices();
}

void CMainDlg::ShowSendBoxMenu() {
    m_sendMenu.ShowChoices(m_sendChoices);
    const bool bConnection = OutgoingTo(SendTarget()) != nullptr;
    m_sendMenu.ShowFileSend(bConnection, !m_strFileTo.IsEmpty());
    m_sendMenu.ShowRepeat(bConnection, m_repeat.IsRunning());
}

BOOL CMainDlg::OnSendBoxCommand(WPARAM wParam) {
    if (HIWORD(wParam) == EN_CHANGE) {
        if (LOWORD(wParam) == IDC_SEND_TEXT)
            ShowSendChoices();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDM_SEND_FILE:
        OnSendFile();
        return TRUE;
    case IDM_STOP_SENDING:
        StopFileSend(CString());
        return TRUE;
    case IDM_REPEAT_SEND:
        OnRepeatSend();
        return TRUE;
    case IDM_STOP_REPEAT:
        StopRepeat(CString());
        return TRUE;
    default:
        break;
    }
    if (!CSendBoxMenu::Choose(LOWORD(wParam), m_sendChoices))
        return FALSE;
    ShowSendChoices();
    return TRUE;
}

void CMainDlg::ShowSendChoices() {
    // A file's progress has the caption while it shows, then a repeat's.
    if (!m_strFileCaption.IsEmpty()) {
        SetDlgItemText(IDC_SEND_GROUP, m_strFileCaption);
        return;
    }
    if (m_repeat.IsRunning()) {
        SetDlgItemText(IDC_SEND_GROUP,
                       RepeatCaption(m_repeat.m_nSent, m_repeat.m_nCount, m_repeat.m_bWaiting));
        return;
    }
    CSendBytes bytes;
    // The defaults show no count: the caption is the plain one, and the text
    // needs no reading.
    if (!m_sendChoices.IsDefault()) {
        CString strText;
        if (CWnd* pSend = GetDlgItem(IDC_SEND_TEXT))
            pSend->GetWindowText(strText);
        bytes = MakeSendBytes(strText, m_sendChoices);
    }
    SetDlgItemText(IDC_SEND_GROUP, SendGroupCaption(m_sendChoices, bytes));
}
