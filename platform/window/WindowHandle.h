#pragma once
// Window handles and synchronous messages: all that code outside the window
// component (the network endpoints) needs of a window. A handle (HWND) names
// a live window object; handles are serial numbers, never reused, so a stale
// handle can't reach a newer window that happens to live at the same address.

#include "platform/text/WinTypes.h"

class CWnd;

namespace wirelet {

// Gives pWnd a new handle, under which FindWindow finds it until it is
// unregistered.
HWND RegisterWindow(CWnd* pWnd);
void UnregisterWindow(HWND hWnd);
// The live window that a handle names; null when there is none.
CWnd* FindWindow(HWND hWnd);

} // namespace wirelet

// Calls the window's WindowProc now and returns its result; 0 for a handle
// that names no live window. Defined with CWnd, whose dispatch it uses.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
