#pragma once
// CMenu: a list of menu items (command number and text, a separator, or a
// submenu), owned by the window whose menu it is. It is shown as a pop-up
// menu when asked for; the item chosen becomes a command of that window.
//
// An item's text may end in a tab and a key ("&Hex Bytes\tCtrl+Shift+H"):
// the key shows in the item's shortcut column, and where the menu belongs to
// a control, it works as the item's shortcut while the control has the focus.

#include "platform/text/CString.h"
#include "platform/window/WinUser.h"

#include <vector>

class CMenu {
public:
    struct Item {
        UINT nFlags;
        UINT nID;
        CString strText;
        // The submenu of an MF_POPUP item, owned by whoever owns this menu.
        CMenu* pPopup = nullptr;
        // The item shows whether it is checked (it was given a check state),
        // so that screen readers tell it as a check item in both states.
        bool bCheckMark = false;
    };

    // Appends a text item (MF_STRING, with MF_CHECKED, MFT_RADIOCHECK or
    // MF_GRAYED as its state) or a separator (MF_SEPARATOR).
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const char* pszNewItem = nullptr);
    // Appends pPopup as a submenu (MF_POPUP) named pszNewItem.
    BOOL AppendMenu(UINT nFlags, CMenu* pPopup, const char* pszNewItem);

    // Sets the item of command nID, here or in a submenu, checked
    // (MF_CHECKED) or not (MF_UNCHECKED), and makes it a check item; returns
    // its state before, or 0xFFFFFFFF when no item has that command.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    // The same for enabled (MF_ENABLED) or greyed (MF_GRAYED).
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // The state flags of the item of command nID; 0xFFFFFFFF when none.
    UINT GetMenuState(UINT nID) const;
    // Gives the item of command nID a new text.
    BOOL SetMenuItemText(UINT nID, const char* pszText);

    const std::vector<Item>& GetItems() const { return m_items; }

private:
    Item* Find(UINT nID);
    const Item* Find(UINT nID) const;
    // Sets the flags of mask on the item of command nID to nFlags.
    UINT SetState(UINT nID, UINT nMask, UINT nFlags);

    std::vector<Item> m_items;
};
