#pragma once
// CConnectionMenu: the program's items in the context menu of the peer list
// and of the Close Connection button, which act on the connection Close
// Connection would close: Half-Close (Send FIN) and Reset (Send RST), greyed
// when there is no such connection (Half-Close also once it was half-closed).

#include "platform/window/Menu.h"

class CConnectionMenu {
public:
    CConnectionMenu();

    // The menu to give both controls; it lives as long as this object.
    CMenu* GetMenu() { return &m_menu; }
    // Enables the items as the connection allows: bOpen when there is one,
    // bHalfClosed once its sending was ended.
    void ShowState(bool bOpen, bool bHalfClosed);

private:
    CMenu m_menu;
};
