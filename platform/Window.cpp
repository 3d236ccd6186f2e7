#include "platform/Window.h"

#include <cstdint>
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

CWnd::~CWnd() {
    DestroyHandle();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    const auto it = LiveWindows().find(hWnd);
    return it == LiveWindows().end() ? nullptr : it->second;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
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

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd ? pWnd->WindowProc(message, wParam, lParam) : 0;
}
