#pragma once
// CPaintDC: the device context of a window being painted: only valid while the
// window handles WM_PAINT.

#include "platform/window/Gdi.h"

#include <memory>

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<QPainter> m_pOwnPainter;
};
