#pragma once
// Timers of a window: SetTimer makes the window's WindowProc get WM_TIMER
// (wParam: the timer's number) every nElapse milliseconds from the event
// loop, until KillTimer; a timer of a window that has gone stops by itself.
// Ticks are not queued up: a tick that comes while the window is still busy
// with the one before is the next one. They arrive in nested loops too (a
// modal box, a waiting Send), like a socket's notification to the window.

#include "platform/text/WinTypes.h"

// Starts the timer nIDEvent of hWnd, or restarts it with a new period when it
// runs. FALSE when no live window has that handle.
BOOL SetTimer(HWND hWnd, UINT nIDEvent, UINT nElapse);
// Stops the timer nIDEvent of hWnd; FALSE when none runs.
BOOL KillTimer(HWND hWnd, UINT nIDEvent);
