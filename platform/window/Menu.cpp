#include "platform/window/Menu.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const char* pszNewItem) {
    if (nFlags & MF_SEPARATOR)
        m_items.push_back({MF_SEPARATOR, 0, CString()});
    else
        m_items.push_back({MF_STRING, nIDNewItem, CString(pszNewItem)});
    return TRUE;
}
