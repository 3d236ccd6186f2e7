#include "ui/BannerLink.h"

#include "platform/Resources.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "ui/LinkActions.h"

CBannerLink::CBannerLink() : m_hCursor(AfxLoadCursor(IDC_LINK_CURSOR)) {
    SetURL(WIRELET_BANNER_URL);
}

CBannerLink::~CBannerLink() = default;

void CBannerLink::SetURL(const char* pszURL) {
    m_strURL = pszURL;
}

LRESULT CBannerLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                           HIWORD(lParam));
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromParam(lParam));
        return 0;
    default:
        return CStatic::WindowProc(message, wParam, lParam);
    }
}

BOOL CBannerLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    return ShowLinkCursor(m_hCursor) || CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CBannerLink::OnLButtonDown(UINT nFlags, CPoint point) {
    OpenLink(*this, m_strURL);
    CStatic::OnLButtonDown(nFlags, point);
}
