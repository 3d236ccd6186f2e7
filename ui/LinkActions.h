#pragma once
// What the two link controls do alike: show their hand cursor and open their
// address.

#include "platform/text/CString.h"
#include "platform/window/WinUser.h"

class CWnd;

// Shows hCursor over the control that asks for its cursor; FALSE (nothing
// shown) when hCursor is null.
BOOL ShowLinkCursor(HCURSOR hCursor);

// Opens strURL in the browser. An empty strURL first takes the control's
// caption, and keeps it for later clicks. Nothing is reported on failure.
void OpenLink(CWnd& control, CString& strURL);
