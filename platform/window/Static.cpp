/*
 * Unpacks four messages into typed handler calls and leaves the rest to CWnd::WindowProc. The base
 * handlers ignore their arguments and call Default, which repeats the message being handled with
 * its recorded parameters.
 */
#include "platform/window/Static.h"

namespace {

CPoint PointFromParam(LPARAM lParam) {
    // The int16_t casts keep the sign: a low word of 0xFFFF gives x = -1, not 65535, for a point
    // left of the origin.
    const auto nPacked = static_cast<std::uintptr_t>(lParam);
    return CPoint{static_cast<std::int16_t>(LOWORD(nPacked)),
                  static_cast<std::int16_t>(HIWORD(nPacked))};
}

} // namespace

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_REFLECT_CTLCOLOR:
        return reinterpret_cast<LRESULT>(
            CtlColor(reinterpret_cast<CDC*>(wParam), static_cast<UINT>(lParam)));
    case WM_NCHITTEST:
        return OnNcHitTest(PointFromParam(lParam));
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                           HIWORD(lParam));
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromParam(lParam));
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CStatic::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}

void CStatic::OnLButtonDown(UINT, CPoint) {
    Default();
}

LRESULT CStatic::OnNcHitTest(CPoint) {
    return Default();
}

HBRUSH CStatic::CtlColor(CDC*, UINT) {
    Default();
    return nullptr;
}
