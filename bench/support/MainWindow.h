#pragma once
// The real main window under measurement, worked the way a person works it:
// it runs modally, the benchmark's body runs inside its event loop.

#include "ui/MainDlg.h"

#include <functional>

// Opens a main window, runs body(window) once its loop runs, and returns when
// the body has ended it (EndDialog); then frees the window's endpoints, which
// a closed window leaves to the end of the program. The start command, when
// given, is what the window opens with (its log's choices among them).
void RunMainWindow(const std::function<void(CMainDlg&)>& body,
                   const CStartCommand& start = CStartCommand());

// Picks 127.0.0.1 in the interface list, types port 0 and clicks Listen;
// returns the port that the system chose, 0 when the window is not listening.
unsigned ListenOnLoopback(CMainDlg& dlg);

// Clicks a button of the window.
void ClickButton(CMainDlg& dlg, int nID);
