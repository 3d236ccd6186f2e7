/*
 * Keeps a menu as a list of items, with submenus linked by pointer, and reads or changes items by
 * command number. The check and enable calls both go through SetState, which uses Find to search
 * the list in order, entering each submenu as it is met. If a number occurs twice, the first item
 * found is the one changed.
 */
#include "platform/window/Menu.h"

namespace {

constexpr UINT kNoItem = 0xFFFFFFFF;
constexpr UINT kStateFlags = MF_CHECKED | MF_GRAYED | MFT_RADIOCHECK;

} // namespace

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const char* pszNewItem) {
    if (nFlags & MF_SEPARATOR)
        m_items.push_back({MF_SEPARATOR, 0, CString()});
    else
        m_items.push_back({MF_STRING | (nFlags & kStateFlags), nIDNewItem, CString(pszNewItem),
                           nullptr, (nFlags & (MF_CHECKED | MFT_RADIOCHECK)) != 0});
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, CMenu* pPopup, const char* pszNewItem) {
    if (!pPopup)
        return FALSE;
    // Of the flags passed in, only greying is kept. The number 0 is a filler: Find searches inside
    // a submenu and does not compare the number of the item that opens it.
    m_items.push_back({MF_POPUP | (nFlags & MF_GRAYED), 0, CString(pszNewItem), pPopup});
    return TRUE;
}

const CMenu::Item* CMenu::Find(UINT nID) const {
    for (const Item& item : m_items) {
        if (item.pPopup) {
            if (const Item* pFound = item.pPopup->Find(nID))
                return pFound;
        } else if (!(item.nFlags & MF_SEPARATOR) && item.nID == nID) {
            return &item;
        }
    }
    return nullptr;
}

CMenu::Item* CMenu::Find(UINT nID) {
    return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(nID));
}

UINT CMenu::SetState(UINT nID, UINT nMask, UINT nFlags) {
    Item* pItem = Find(nID);
    if (!pItem)
        return kNoItem;
    const UINT nBefore = pItem->nFlags & nMask;
    // Bits outside the mask survive, so unchecking a greyed item through the mask MF_CHECKED
    // leaves it greyed.
    pItem->nFlags = (pItem->nFlags & ~nMask) | (nFlags & nMask);
    return nBefore;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    if (Item* pItem = Find(nIDCheckItem))
        pItem->bCheckMark = true;
    return SetState(nIDCheckItem, MF_CHECKED, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return SetState(nIDEnableItem, MF_GRAYED, nEnable);
}

UINT CMenu::GetMenuState(UINT nID) const {
    const Item* pItem = Find(nID);
    return pItem ? pItem->nFlags & kStateFlags : kNoItem;
}

BOOL CMenu::SetMenuItemText(UINT nID, const char* pszText) {
    Item* pItem = Find(nID);
    if (!pItem)
        return FALSE;
    pItem->strText = pszText;
    return TRUE;
}
