#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Turns a CMenu into a Qt pop-up menu: texts with their mnemonics, the key
// after a tab in the shortcut column (and out of the item's accessible
// name), checked items with a check mark (a radio mark for MFT_RADIOCHECK),
// greyed items disabled, submenus as submenus. Platform-internal.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <QKeySequence>
#include <optional>

class CMenu;
class QMenu;

namespace wirelet {

// Appends the items of menu to qMenu. Choosing one (by pointer, key or
// screen reader) sets nChosen to its command and closes qMenu; the caller
// runs the command once qMenu's exec has returned, so that nothing runs
// inside the menu's own loop.
void AppendMenuItems(QMenu& qMenu, const CMenu& menu, std::optional<UINT>& nChosen);

// The command of the item of menu (or of a submenu) whose key is key.
std::optional<UINT> ItemOfKey(const CMenu& menu, const QKeySequence& key);

} // namespace wirelet
