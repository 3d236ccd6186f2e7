/*
 * Builds a two-item menu once and afterwards only changes which items are enabled.
 */
#include "ui/ConnectionMenu.h"

#include "res/resource.h"

CConnectionMenu::CConnectionMenu() {
    m_menu.AppendMenu(MF_STRING, IDM_HALF_CLOSE, "&Half-Close (Send FIN)\tCtrl+Shift+H");
    m_menu.AppendMenu(MF_STRING, IDM_RESET_CONNECTION, "&Reset (Send RST)\tCtrl+Shift+R");
}

void CConnectionMenu::ShowState(bool bOpen, bool bHalfClosed) {
    m_menu.EnableMenuItem(IDM_HALF_CLOSE, bOpen && !bHalfClosed ? MF_ENABLED : MF_GRAYED);
    // Reset stays enabled on a half-closed connection, where Half-Close is already grey.
    m_menu.EnableMenuItem(IDM_RESET_CONNECTION, bOpen ? MF_ENABLED : MF_GRAYED);
}
