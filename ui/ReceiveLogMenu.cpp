/*
 * Builds a menu once in the constructor and afterwards only changes its items' check and grey
 * states to match the CLogChoices handed in. Caption turns the same choices into text and, being
 * static, needs no menu. The class keeps no copy of the choices, so ShowChoices has to be called
 * again after they change.
 */
#include "ui/ReceiveLogMenu.h"

#include "res/resource.h"

#include <string_view>

CReceiveLogMenu::CReceiveLogMenu() {
    m_menu.AppendMenu(MF_STRING, IDM_LOG_SENT_DATA, "Log Sent &Data\tCtrl+Shift+D");
    m_menu.AppendMenu(MF_STRING, IDM_LOG_MILLISECONDS, "&Millisecond Time Stamps\tCtrl+Shift+M");
    m_menu.AppendMenu(MF_STRING, IDM_LOG_TO_FILE, "&Log to File...\tCtrl+Shift+L");
    m_menu.AppendMenu(MF_STRING, IDM_STOP_LOG_FILE, "&Stop Logging to File");
}

void CReceiveLogMenu::ShowChoices(const CLogChoices& choices) {
    m_menu.CheckMenuItem(IDM_LOG_SENT_DATA, choices.m_bLogSent ? MF_CHECKED : MF_UNCHECKED);
    m_menu.CheckMenuItem(IDM_LOG_MILLISECONDS, choices.m_bMilliseconds ? MF_CHECKED : MF_UNCHECKED);
    const bool bFile = !choices.m_strFile.IsEmpty();
    m_menu.CheckMenuItem(IDM_LOG_TO_FILE, bFile ? MF_CHECKED : MF_UNCHECKED);
    m_menu.EnableMenuItem(IDM_STOP_LOG_FILE, bFile ? MF_ENABLED : MF_GRAYED);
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
    if (!choices.m_strFile.IsEmpty()) {
        // The file's name, without its folder.
        const std::string_view path = choices.m_strFile.View();
        add("logging to ");
        // With no slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole;
        // "/tmp/a.log" is cut from 5 on, to "a.log".
        strOn += CString(path.substr(path.rfind('/') + 1));
    }
    if (strOn.IsEmpty())
        return strBase;
    // The dash is U+2014 in the locale's encoding, UTF-8.
    return strBase + " \xE2\x80\x94 " + strOn;
}
