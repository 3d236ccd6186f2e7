// CWnd's operations on the widget it stands for.

#include "ResourceImages.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "WndHook.h"
#include "platform/window/Gdi.h"
#include "platform/window/Window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

void CWnd::Attach(QWidget* pWidget) {
    m_pWidget = pWidget;
    CreateHandle();
    AfxSetBoundWnd(pWidget, this);
    m_pBinding = std::make_unique<CWndHook>(this, pWidget);
}

void CWnd::Detach() {
    m_tempItems.clear();
    m_pBinding.reset();
    m_pWidget = nullptr;
    DestroyHandle();
}

void CWnd::OnWidgetDestroyed() {
    // The hook that reports this is inside its own slot: it is deleted later.
    static_cast<CWndHook*>(m_pBinding.release())->deleteLater();
    m_pWidget = nullptr;
    Detach();
}

BOOL CWnd::SubclassDlgItem(int nID, CWnd* pParent) {
    QWidget* pWidget = pParent ? AfxFindControl(pParent->m_pWidget, nID) : nullptr;
    if (!pWidget || m_pWidget)
        return FALSE;
    pParent->m_tempItems.erase(nID);
    // No event is handled between binding and PreSubclassWindow: nothing
    // reaches the object before it has prepared itself.
    Attach(pWidget);
    PreSubclassWindow();
    return TRUE;
}

void CWnd::SetWindowText(const char* pszText) {
    if (m_pWidget)
        AfxSetWidgetText(m_pWidget, CString(pszText));
}

void CWnd::GetWindowText(CString& strText) const {
    strText = m_pWidget ? AfxGetWidgetText(m_pWidget) : CString();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_pWidget)
        return FALSE;
    const BOOL bWasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

void CWnd::SetFocus() {
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
}

BOOL CWnd::IsIconic() const {
    return m_pWidget && m_pWidget->window()->isMinimized();
}

void CWnd::GetClientRect(CRect* pRect) const {
    *pRect = m_pWidget ? CRect{0, 0, m_pWidget->width(), m_pWidget->height()} : CRect{};
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    HICON& hSlot = bBigIcon ? m_hIconBig : m_hIconSmall;
    HICON hOld = hSlot;
    hSlot = hIcon;
    // One icon carries every size here; the big one wins when both are set.
    if (m_pWidget)
        m_pWidget->setWindowIcon(AfxIconFromHandle(m_hIconBig ? m_hIconBig : m_hIconSmall));
    return hOld;
}

CFont* CWnd::GetFont() const {
    return m_pBinding ? m_pBinding->GetFont() : nullptr;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    if (!m_pWidget || !pFont || !pFont->GetQFont())
        return;
    m_pWidget->setFont(*pFont->GetQFont());
    if (bRedraw)
        m_pWidget->update();
}

CWnd* CWnd::GetDlgItem(int nID) const {
    QWidget* pWidget = AfxFindControl(m_pWidget, nID);
    if (!pWidget)
        return nullptr;
    if (CWnd* pBound = AfxGetBoundWnd(pWidget))
        return pBound;
    auto& pItem = m_tempItems[nID];
    if (!pItem) {
        pItem = std::make_unique<CWnd>();
        pItem->Attach(pWidget);
    }
    return pItem.get();
}

void CWnd::SetDlgItemText(int nID, const char* pszText) {
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(pszText);
}

void CWnd::CheckDlgButton(int nID, UINT nCheck) {
    auto* pButton = qobject_cast<QAbstractButton*>(AfxFindControl(m_pWidget, nID));
    if (!pButton)
        return;
    // An exclusive group refuses to turn its checked button off; the classic
    // button does what it is told, so the group lets go for this one change.
    QButtonGroup* pGroup = pButton->group();
    const bool bRelax = pGroup && pGroup->exclusive() && nCheck == BST_UNCHECKED;
    if (bRelax)
        pGroup->setExclusive(false);
    pButton->setChecked(nCheck != BST_UNCHECKED);
    if (bRelax)
        pGroup->setExclusive(true);
}
