/*
 * Makes a static picture act as a link: the constructor loads its cursor and address, and the
 * mouse handlers use the shared link helpers before the CStatic handling.
 */
#include "ui/BannerLink.h"

#include "platform/window/Resources.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "ui/LinkActions.h"

CBannerLink::CBannerLink() : m_hCursor(wirelet::LoadCursor(IDC_LINK_CURSOR)) {
    SetURL(WIRELET_BANNER_URL);
}

CBannerLink::~CBannerLink() = default;

void CBannerLink::SetURL(const char* pszURL) {
    m_strURL = pszURL;
}

BOOL CBannerLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Without a cursor, ShowLinkCursor returns FALSE and CStatic chooses one.
    return ShowLinkCursor(m_hCursor) || CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CBannerLink::OnLButtonDown(UINT nFlags, CPoint point) {
    OpenLink(*this, m_strURL);
    CStatic::OnLButtonDown(nFlags, point);
}
