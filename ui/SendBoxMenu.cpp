/*
 * Keeps two tables that pair each command id with a choice and an item's text. The constructor
 * builds the popups from them, ShowChoices marks the matching items, and Choose goes the other
 * way, from a command id back to a choice. The choices belong to the caller, so after Choose the
 * marks stay as they were until ShowChoices runs again.
 */
#include "ui/SendBoxMenu.h"

#include "res/resource.h"

#include <iterator>

namespace {

struct SendAsItem {
    UINT nID;
    SendAs sendAs;
    const char* pszText;
};

// A row added here appears in the popup, gets its mark and is accepted by Choose without further
// code.
const SendAsItem kSendAsItems[] = {
    {IDM_SEND_AS_TEXT, SendAs::Text, "&Text\tCtrl+Shift+T"},
    {IDM_SEND_AS_ESCAPES, SendAs::Escapes, "Text with &Escapes\tCtrl+Shift+E"},
    {IDM_SEND_AS_HEX, SendAs::Hex, "&Hex Bytes\tCtrl+Shift+H"},
};

struct LineBreakItem {
    UINT nID;
    LineBreak lineBreak;
    const char* pszText;
};

const LineBreakItem kLineBreakItems[] = {
    {IDM_LINE_BREAK_CRLF, LineBreak::CrLf, "&CR LF\tCtrl+Shift+B"},
    {IDM_LINE_BREAK_LF, LineBreak::Lf, "&LF\tCtrl+Shift+L"},
    {IDM_LINE_BREAK_CR, LineBreak::Cr, "C&R\tCtrl+Shift+R"},
    {IDM_LINE_BREAK_NONE, LineBreak::None, "&None\tCtrl+Shift+N"},
};

} // namespace

CSendBoxMenu::CSendBoxMenu() {
    for (const SendAsItem& item : kSendAsItems)
        m_sendAs.AppendMenu(MF_STRING | MFT_RADIOCHECK, item.nID, item.pszText);
    for (const LineBreakItem& item : kLineBreakItems)
        m_lineBreaks.AppendMenu(MF_STRING | MFT_RADIOCHECK, item.nID, item.pszText);
    m_menu.AppendMenu(MF_POPUP, &m_sendAs, "Se&nd As");
    m_menu.AppendMenu(MF_POPUP, &m_lineBreaks, "&Line Breaks");
    m_menu.AppendMenu(MF_SEPARATOR);
    m_menu.AppendMenu(MF_STRING, IDM_SEND_FILE, "Send F&ile...\tCtrl+Shift+O");
    m_menu.AppendMenu(MF_STRING, IDM_STOP_SENDING, "St&op Sending\tCtrl+Shift+X");
    m_menu.AppendMenu(MF_STRING, IDM_REPEAT_SEND, "&Repeat Send...\tCtrl+Shift+P");
    m_menu.AppendMenu(MF_STRING, IDM_STOP_REPEAT, "Stop R&epeating\tCtrl+Shift+S");
}

void CSendBoxMenu::ShowFileSend(bool bConnection, bool bSendingFile) {
    // The two items are never enabled together: a file going out greys this one and enables Stop
    // Sending, even without a connection.
    m_menu.EnableMenuItem(IDM_SEND_FILE, bConnection && !bSendingFile ? MF_ENABLED : MF_GRAYED);
    m_menu.EnableMenuItem(IDM_STOP_SENDING, bSendingFile ? MF_ENABLED : MF_GRAYED);
}

void CSendBoxMenu::ShowRepeat(bool bConnection, bool bRepeating) {
    m_menu.EnableMenuItem(IDM_REPEAT_SEND, bConnection && !bRepeating ? MF_ENABLED : MF_GRAYED);
    m_menu.EnableMenuItem(IDM_STOP_REPEAT, bRepeating ? MF_ENABLED : MF_GRAYED);
}

void CSendBoxMenu::ShowChoices(const CSendChoices& choices) {
    // The items are in the popups but are looked up from m_menu, as a search by command goes into
    // submenus. Each is set, so the earlier mark is cleared.
    for (const SendAsItem& item : kSendAsItems)
        m_menu.CheckMenuItem(item.nID, item.sendAs == choices.m_sendAs ? MF_CHECKED : MF_UNCHECKED);
    for (const LineBreakItem& item : kLineBreakItems)
        m_menu.CheckMenuItem(item.nID,
                             item.lineBreak == choices.m_lineBreak ? MF_CHECKED : MF_UNCHECKED);
}

// Changes one of the two choices and leaves the other; an unknown id leaves rChoices untouched,
// and OnSendBoxCommand then returns FALSE.
bool CSendBoxMenu::Choose(UINT nID, CSendChoices& rChoices) {
    for (const SendAsItem& item : kSendAsItems) {
        if (item.nID == nID) {
            rChoices.m_sendAs = item.sendAs;
            return true;
        }
    }
    for (const LineBreakItem& item : kLineBreakItems) {
        if (item.nID == nID) {
            rChoices.m_lineBreak = item.lineBreak;
            return true;
        }
    }
    return false;
}
