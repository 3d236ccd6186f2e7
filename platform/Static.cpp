/*
 * Passes each message to Default() and returns its answer where there is one, except that CtlColor
 * returns null.
 */
#include "platform/Static.h"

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

// The signed casts keep negative coordinates: a low word of 0xFFFF is x = -1, not 65535.
CPoint CStatic::PointFromParam(LPARAM lParam) {
    const auto nPacked = static_cast<std::uintptr_t>(lParam);
    return CPoint{static_cast<std::int16_t>(LOWORD(nPacked)),
                  static_cast<std::int16_t>(HIWORD(nPacked))};
}
