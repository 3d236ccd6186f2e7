#include "platform/window/Window.h"

#include "OutOfMemory.h"

#include <cstdint>
#include <new>
#include <unordered_map>

namespace {

// Handles are serial numbers, never reused, so a stale handle can't reach a
// newer window that happens to live at the same address.
std::unordered_map<HWND, CWnd*>& LiveWindows() {
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

std::uintptr_t g_nLastHandle = 0;

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    m_tempItems.clear();
    m_pBinding.reset();
    m_pWidget = nullptr;
    DestroyHandle();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    const auto it = LiveWindows().find(hWnd);
    return it == LiveWindows().end() ? nullptr : it->second;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_bDefaulted = true;
    return m_pBinding ? m_pBinding->DefWindowProc(message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_nMsg, m_wParam, m_lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::CreateHandle() {
    if (m_hWnd)
        return;
    m_hWnd = reinterpret_cast<HWND>(++g_nLastHandle);
    LiveWindows().emplace(m_hWnd, this);
}

void CWnd::DestroyHandle() {
    if (!m_hWnd)
        return;
    LiveWindows().erase(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT nOldMsg = pWnd->m_nMsg;
    const WPARAM wOld = pWnd->m_wParam;
    const LPARAM lOld = pWnd->m_lParam;
    const HWND hWnd = pWnd->m_hWnd;
    pWnd->m_nMsg = message;
    pWnd->m_wParam = wParam;
    pWnd->m_lParam = lParam;
    LRESULT nResult = 0;
    try {
        nResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        AfxShowOutOfMemory();
    }
    // Handlers may delete their own window object.
    if (hWnd && CWnd::FromHandle(hWnd) == pWnd) {
        pWnd->m_nMsg = nOldMsg;
        pWnd->m_wParam = wOld;
        pWnd->m_lParam = lOld;
    }
    return nResult;
}

bool AfxHandleWidgetMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult) {
    const HWND hWnd = pWnd->m_hWnd;
    const bool bOuter = pWnd->m_bDefaulted;
    pWnd->m_bDefaulted = false;
    *pResult = AfxCallWndProc(pWnd, message, wParam, lParam);
    // The handler may have destroyed the window object: touch it only if its
    // handle still names it.
    if (!hWnd || CWnd::FromHandle(hWnd) != pWnd)
        return false;
    const bool bDefaulted = pWnd->m_bDefaulted;
    pWnd->m_bDefaulted = bOuter;
    return !bDefaulted;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd ? AfxCallWndProc(pWnd, message, wParam, lParam) : 0;
}
