#pragma once
// PostMessage: a message for a window, handled later. It waits in the Qt
// event queue until the work under way is done, then goes to the window's
// WindowProc as SendMessage does; a window that is gone by then never sees it.

#include "platform/text/WinTypes.h"
#include "platform/window/WinUser.h"

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
