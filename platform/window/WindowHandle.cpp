/*
 * Maps handles to live window objects. The counter is raised before it is used, so the first
 * handle is 1 and a null handle is never given out.
 */
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <unordered_map>

namespace {

// Built on first use, so registering during static initialisation also works.
std::unordered_map<HWND, CWnd*>& LiveWindows() {
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

std::uintptr_t g_nLastHandle = 0;

} // namespace

HWND wirelet::RegisterWindow(CWnd* pWnd) {
    const HWND hWnd = reinterpret_cast<HWND>(++g_nLastHandle);
    LiveWindows().emplace(hWnd, pWnd);
    return hWnd;
}

void wirelet::UnregisterWindow(HWND hWnd) {
    LiveWindows().erase(hWnd);
}

CWnd* wirelet::FindWindow(HWND hWnd) {
    const auto it = LiveWindows().find(hWnd);
    return it == LiveWindows().end() ? nullptr : it->second;
}
