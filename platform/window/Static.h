#pragma once
// CStatic: a label or picture control of a dialog. Bound to its control, it
// receives the control's messages and hands each to its handler: the cursor
// request (WM_SETCURSOR), the hit test (WM_NCHITTEST), the left-button press
// (WM_LBUTTONDOWN) and the colour request reflected back to it
// (WM_REFLECT_CTLCOLOR). A derived control overrides the handlers it needs;
// the ones here leave the control to behave as it would by itself.

#include "platform/window/Gdi.h"
#include "platform/window/Window.h"

class CStatic : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // TRUE when the handler has shown a cursor; the default cursor otherwise.
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    // HTCLIENT when the control takes the mouse at point, HTTRANSPARENT when
    // the mouse goes to the window behind it.
    virtual LRESULT OnNcHitTest(CPoint point);
    // The brush that paints the background; null: the control's own colours.
    virtual HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
};
