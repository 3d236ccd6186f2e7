#pragma once
// CStatic: a label or picture control of a dialog. Bound to its control, it
// receives the control's messages: the cursor request (WM_SETCURSOR), the hit
// test (WM_NCHITTEST), the left-button press (WM_LBUTTONDOWN) and the colour
// request reflected back to it (WM_REFLECT_CTLCOLOR). The handlers here are
// the defaults that a derived control's WindowProc falls back on.

#include "platform/Gdi.h"
#include "platform/Window.h"

class CStatic : public CWnd {
protected:
    // TRUE when the handler has shown a cursor; the default cursor otherwise.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    // HTCLIENT when the control takes the mouse at point, HTTRANSPARENT when
    // the mouse goes to the window behind it.
    LRESULT OnNcHitTest(CPoint point);
    // The brush that paints the background; null: the control's own colours.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    // Unpacks the messages above into their handlers.
    static CPoint PointFromParam(LPARAM lParam);
};
