#include "ui/ReceiveLogMenu.h"

#include "res/resource.h"

CReceiveLogMenu::CReceiveLogMenu() {
    m_menu.AppendMenu(MF_STRING, IDM_LOG_SENT_DATA, "Log Sent &Data\tCtrl+Shift+D");
    m_menu.AppendMenu(MF_STRING, IDM_LOG_MILLISECONDS, "&Millisecond Time Stamps\tCtrl+Shift+M");
}

void CReceiveLogMenu::ShowChoices(const CLogChoices& choices) {
    m_menu.CheckMenuItem(IDM_LOG_SENT_DATA, choices.m_bLogSent ? MF_CHECKED : MF_UNCHECKED);
    m_menu.CheckMenuItem(IDM_LOG_MILLISECONDS, choices.m_bMilliseconds ? MF_CHECKED : MF_UNCHECKED);
}

CString CReceiveLogMenu::Caption(const CString& strBase, const CLogChoices& choices) {
    CString strOn;
    const auto add = [&strOn](const char* pszChoice) {
        strOn += strOn.IsEmpty() ? "" : ", ";
        strOn += pszChoice;
    };
    if (choices.m_bLogSent)
        add("sent data");
    if (choices.m_bMilliseconds)
        add("milliseconds");
    if (strOn.IsEmpty())
        return strBase;
    // The dash is U+2014 in the locale's encoding, UTF-8.
    return strBase + " \xE2\x80\x94 " + strOn;
}
