#pragma once
// CReceiveLogMenu: the program's items in the receive box's context menu (the
// log's choices, below the box's own items: Log to File... checked while a
// file is on, Stop Logging to File greyed while none is), checked as the
// choices are, and
// the Receive group's caption, which names the choices that are on.

#include "platform/window/Menu.h"
#include "ui/LogChoices.h"

class CReceiveLogMenu {
public:
    CReceiveLogMenu();

    // The menu to give the receive box; it lives as long as this object.
    CMenu* GetMenu() { return &m_menu; }
    // Checks the items of the choices that are on, and clears the others.
    void ShowChoices(const CLogChoices& choices);

    // strBase ("Receive") as is when every choice is off; otherwise followed
    // by a dash and the choices that are on ("Receive — sent data,
    // milliseconds, logging to traffic.log").
    static CString Caption(const CString& strBase, const CLogChoices& choices);

private:
    CMenu m_menu;
};
