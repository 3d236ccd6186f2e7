#pragma once
// Message boxes: modal, with an OK button, captioned with the application
// name. They keep the event loop running (socket notifications go on being
// dispatched) and return when the user closes them.

#include "platform/window/WinUser.h"

// Shows pszText; returns IDOK once the box is closed.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK | MB_ICONEXCLAMATION);
// Shows string nIDPrompt of the string table (empty if it is missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK | MB_ICONEXCLAMATION);
