#pragma once
// CSendBoxMenu: the program's items in the send box's context menu, after the
// box's own: "Send As" (Text, Text with Escapes, Hex Bytes) and "Line Breaks"
// (CR LF, LF, CR, None), radio items marked with the choice in effect; then
// Send File... and Stop Sending, Repeat Send... and Stop Repeating, greyed
// where they have nothing to act on.
// Each item has a key that works while the box has the focus. The dialog owns it and
// gives its menu to the box (CDialog::SetControlMenu).

#include "platform/window/Menu.h"
#include "ui/SendChoices.h"

class CSendBoxMenu {
public:
    CSendBoxMenu();
    CSendBoxMenu(const CSendBoxMenu&) = delete;
    CSendBoxMenu& operator=(const CSendBoxMenu&) = delete;

    CMenu* GetMenu() { return &m_menu; }
    // Marks the items of the choices in effect.
    void ShowChoices(const CSendChoices& choices);
    // Greys Send File... without a connection to send to or while a file
    // goes out, and Stop Sending while none does.
    void ShowFileSend(bool bConnection, bool bSendingFile);
    // Greys Repeat Send... without a connection to send to or while a
    // repeat runs, and Stop Repeating while none does.
    void ShowRepeat(bool bConnection, bool bRepeating);
    // When nID is the command of one of the choices' items: makes it the
    // choice in rChoices and returns true; otherwise false.
    static bool Choose(UINT nID, CSendChoices& rChoices);

private:
    CMenu m_menu;
    CMenu m_sendAs;
    CMenu m_lineBreaks;
};
