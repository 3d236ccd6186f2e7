/*
 * Holds the cursor and click behaviour that the link controls share.
 */
#include "ui/LinkActions.h"

#include "platform/window/Resources.h"
#include "platform/window/Shell.h"
#include "platform/window/Window.h"

BOOL ShowLinkCursor(HCURSOR hCursor) {
    if (!hCursor)
        return FALSE;
    SetCursor(hCursor);
    return TRUE;
}

void OpenLink(CWnd& control, CString& strURL) {
    // Once strURL is filled, later changes of the caption go unnoticed.
    if (strURL.IsEmpty())
        control.GetWindowText(strURL);
    ShellExecute(nullptr, "open", strURL, nullptr, nullptr, SW_SHOWNORMAL);
}
