/*
 * A static control that acts as a link: it draws its text coloured and underlined and opens its
 * address as soon as the left button goes down.
 */
#include "ui/TextLink.h"

#include "platform/window/Resources.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "ui/LinkActions.h"

CTextLink::CTextLink() : m_crText(RGB(0, 0, 255)), m_hCursor(wirelet::LoadCursor(IDC_LINK_CURSOR)) {
    SetURL(WIRELET_LINK_URL);
}

CTextLink::~CTextLink() {
    m_font.DeleteObject();
}

void CTextLink::SetURL(const char* pszURL) {
    m_strURL = pszURL;
}

void CTextLink::PreSubclassWindow() {
    // The control's own font (the dialog's), underlined.
    LOGFONT logFont;
    if (CFont* pFont = GetFont(); pFont && pFont->GetLogFont(&logFont)) {
        // Starting from the control's own font keeps its face and size; m_font is a member because
        // the control goes on using it after this returns.
        logFont.lfUnderline = TRUE;
        m_font.CreateFontIndirect(&logFont);
        SetFont(&m_font, TRUE);
    }
    CStatic::PreSubclassWindow();
}

HBRUSH CTextLink::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    // An empty brush leaves the background behind the text as it was drawn.
    return GetStockObject(NULL_BRUSH);
}

LRESULT CTextLink::OnNcHitTest(CPoint) {
    // The whole rectangle takes the mouse, also where no text is drawn.
    return HTCLIENT;
}

BOOL CTextLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The base class gets the message only when ShowLinkCursor returns false.
    return ShowLinkCursor(m_hCursor) || CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CTextLink::OnLButtonDown(UINT nFlags, CPoint point) {
    OpenLink(*this, m_strURL);
    CStatic::OnLButtonDown(nFlags, point);
}
