/*
 * Binds CWnd objects to Qt widgets and carries messages to them. Attach registers a handle, notes
 * it on the widget and creates a CWndHook; Detach drops the hook and the handle. SendMessage and
 * HandleWidgetMessage both go through AfxCallWndProc, which records the message in the object and
 * calls the virtual WindowProc; what that leaves over goes to DefWindowProc. A handler may delete
 * its own object, so the code after it checks the handle before touching the object again.
 */
#include "platform/window/Window.h"

#include "OutOfMemory.h"
#include "ResourceImages.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "WndHook.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/window/Gdi.h"
#include "platform/window/WindowHandle.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>
#include <new>

CWnd::CWnd() = default;

CWnd::~CWnd() {
    m_tempItems.clear();
    m_pBinding.reset();
    m_pWidget = nullptr;
    DestroyHandle();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return wirelet::FindWindow(hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The mark that HandleWidgetMessage reads afterwards to learn that the message was left to the
    // default.
    m_bDefaulted = true;
    return m_pBinding ? m_pBinding->DefWindowProc(message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() {
    // Repeats the message as AfxCallWndProc recorded it; changes a handler made to its own
    // arguments have no effect here.
    return DefWindowProc(m_nMsg, m_wParam, m_lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::CreateHandle() {
    if (!m_hWnd)
        m_hWnd = wirelet::RegisterWindow(this);
}

void CWnd::DestroyHandle() {
    if (!m_hWnd)
        return;
    wirelet::UnregisterWindow(m_hWnd);
    m_hWnd = nullptr;
}

void CWnd::Attach(QWidget* pWidget) {
    m_pWidget = pWidget;
    // Must come before SetBoundWnd, which writes the handle on the widget.
    CreateHandle();
    wirelet::SetBoundWnd(pWidget, m_hWnd);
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
    // The release above left m_pBinding empty, so the reset in Detach does not delete the hook a
    // second time.
    m_pWidget = nullptr;
    Detach();
}

BOOL CWnd::SubclassDlgItem(int nID, CWnd* pParent) {
    QWidget* pWidget = pParent ? wirelet::FindControl(pParent->m_pWidget, nID) : nullptr;
    // An object that already has a widget is refused; its binding is not moved.
    if (!pWidget || m_pWidget)
        return FALSE;
    // Deletes the wrapper that GetDlgItem may have made for this control, so a pointer kept from
    // that call is no longer valid.
    pParent->m_tempItems.erase(nID);
    // No event is handled between binding and PreSubclassWindow: nothing
    // reaches the object before it has prepared itself.
    Attach(pWidget);
    PreSubclassWindow();
    return TRUE;
}

void CWnd::SetWindowText(const char* pszText) {
    if (m_pWidget)
        wirelet::SetWidgetText(m_pWidget, CString(pszText));
}

void CWnd::GetWindowText(CString& strText) const {
    strText = m_pWidget ? wirelet::GetWidgetText(m_pWidget) : CString();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_pWidget)
        return FALSE;
    // The result tells the earlier state, not success: TRUE when the widget was disabled before.
    // Qt also counts a widget as disabled while its parent is.
    const BOOL bWasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsIconic() const {
    // For a control this asks about the top-level window that it sits in.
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
        m_pWidget->setWindowIcon(wirelet::IconFromHandle(m_hIconBig ? m_hIconBig : m_hIconSmall));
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

void CWnd::SetRecordFormat(const CRecordFormat* pFormat) {
    wirelet::SetEditBoxRecordFormat(m_pWidget, pFormat);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    QWidget* pWidget = wirelet::FindControl(m_pWidget, nID);
    if (!pWidget)
        return nullptr;
    if (CWnd* pBound = wirelet::GetBoundWnd(pWidget))
        return pBound;
    // This object owns the wrapper and keeps it under nID, so later calls return the same one and
    // the caller must not delete it.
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
    auto* pButton = qobject_cast<QAbstractButton*>(wirelet::FindControl(m_pWidget, nID));
    if (!pButton)
        return;
    // An exclusive group refuses to turn its checked button off; the classic
    // button does what it is told, so the group lets go for this one change.
    QButtonGroup* pGroup = pButton->group();
    // Only unchecking needs this. With A and B in one group and A checked, checking B makes the
    // group turn A off by itself, but unchecking A would be ignored.
    const bool bRelax = pGroup && pGroup->exclusive() && nCheck == BST_UNCHECKED;
    if (bRelax)
        pGroup->setExclusive(false);
    pButton->setChecked(nCheck != BST_UNCHECKED);
    if (bRelax)
        pGroup->setExclusive(true);
}

LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages nest: a handler may send its own window another one, which overwrites these fields.
    // If a WM_LBUTTONDOWN handler sends WM_COMMAND and then calls Default, the restored values
    // make Default repeat WM_LBUTTONDOWN.
    const UINT nOldMsg = pWnd->m_nMsg;
    const WPARAM wOld = pWnd->m_wParam;
    const LPARAM lOld = pWnd->m_lParam;
    // Copied now, as pWnd may be gone once WindowProc returns.
    const HWND hWnd = pWnd->m_hWnd;
    pWnd->m_nMsg = message;
    pWnd->m_wParam = wParam;
    pWnd->m_lParam = lParam;
    // Stays 0 when the handler runs out of memory.
    LRESULT nResult = 0;
    try {
        nResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        wirelet::ShowOutOfMemory();
    }
    // Handlers may delete their own window object.
    if (hWnd && CWnd::FromHandle(hWnd) == pWnd) {
        pWnd->m_nMsg = nOldMsg;
        pWnd->m_wParam = wOld;
        pWnd->m_lParam = lOld;
    }
    return nResult;
}

bool wirelet::HandleWidgetMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  LRESULT* pResult) {
    const HWND hWnd = pWnd->m_hWnd;
    // Keeps the mark of a message still being handled further out; it is put back below, so a
    // nested message does not change the outer one's answer.
    const bool bOuter = pWnd->m_bDefaulted;
    pWnd->m_bDefaulted = false;
    *pResult = AfxCallWndProc(pWnd, message, wParam, lParam);
    // The handler may have destroyed the window object: touch it only if its
    // handle still names it.
    if (!hWnd || CWnd::FromHandle(hWnd) != pWnd)
        return false;
    const bool bDefaulted = pWnd->m_bDefaulted;
    pWnd->m_bDefaulted = bOuter;
    // True when the handler dealt with the message without reaching DefWindowProc. *pResult is
    // filled in either case.
    return !bDefaulted;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Runs the handler at once, without a queue; a handle that names no window gives 0.
    return pWnd ? AfxCallWndProc(pWnd, message, wParam, lParam) : 0;
}
