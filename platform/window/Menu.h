#pragma once
// CMenu: a list of menu items (command number and text, or a separator),
// owned by the window whose menu it is. It is shown as a pop-up menu when
// asked for; the item chosen becomes a command of that window.

#include "platform/text/CString.h"
#include "platform/window/WinUser.h"

#include <vector>

class CMenu {
public:
    struct Item {
        UINT nFlags;
        UINT nID;
        CString strText;
    };

    // Appends a text item (MF_STRING) or a separator (MF_SEPARATOR).
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const char* pszNewItem = nullptr);
    const std::vector<Item>& GetItems() const { return m_items; }

private:
    std::vector<Item> m_items;
};
