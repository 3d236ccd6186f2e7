#pragma once
// Reading the program's resources: strings, dialog templates, icons and
// cursors by number. The program's own resources come from the resource
// table that it registers at start-up; the platform keeps a few texts of its
// own. Loaded icons and
// cursors live until the program ends: their handles never go stale.

#include "platform/text/CString.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/WinUser.h"

// The platform's own message texts.
inline constexpr UINT AFX_IDP_PARSE_UINT = 61719;

// Loads string nID into str; FALSE (and str emptied) when there is none.
BOOL AfxLoadString(UINT nID, CString& str);

namespace wirelet {

// Makes table the program's resources. The program does this once at start-up,
// before any window opens; the table must live until the program ends.
void SetResourceTable(const RESOURCE_TABLE& table);
// The registered table; an empty one before SetResourceTable.
const RESOURCE_TABLE& ResourceTable();

// The dialog template nID; null when there is none.
const DLGTEMPLATE* FindDialogTemplate(UINT nID);
// The icon or cursor nID; null when it is missing or can't be read.
HICON LoadIcon(UINT nID);
HCURSOR LoadCursor(UINT nID);

} // namespace wirelet

// Shows hCursor (null: the default cursor) over the window that is asking for
// its cursor (WM_SETCURSOR). Outside WM_SETCURSOR it does nothing. Returns null:
// the cursor shown before is not kept.
HCURSOR SetCursor(HCURSOR hCursor);
