#pragma once
// CTextLink: the one-line promotional text of the main window, drawn as a
// link: blue, underlined, in the dialog's font, on the window's background.
// The hand cursor shows over its whole rectangle, and a click opens its web
// page. It owns its address and its underlined font (made when it is bound to
// its control); the cursor is a shared resource.

#include "platform/window/Gdi.h"
#include "platform/window/Static.h"

class CTextLink : public CStatic {
public:
    CTextLink();
    ~CTextLink() override;

    void SetURL(const char* pszURL);

    void PreSubclassWindow() override;

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    COLORREF m_crText;
    HCURSOR m_hCursor;
    CString m_strURL;
    CFont m_font;
};
