#pragma once
// CBannerLink: the banner picture of the main window. It shows the hand
// cursor over its whole picture and opens the banner's web page when clicked.
// It owns its address; the cursor is a shared resource.

#include "platform/window/Static.h"

class CBannerLink : public CStatic {
public:
    CBannerLink();
    ~CBannerLink() override;

    void SetURL(const char* pszURL);

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    HCURSOR m_hCursor;
    CString m_strURL;
};
