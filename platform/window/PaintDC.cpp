/*
 * Opens a painter on the window's widget for the context's lifetime; without a widget the painter
 * stays null.
 */
#include "platform/window/PaintDC.h"

#include "platform/window/Window.h"

#include <QPainter>
#include <QWidget>

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (pWnd && pWnd->GetWidget()) {
        m_pOwnPainter = std::make_unique<QPainter>(pWnd->GetWidget());
        m_pPainter = m_pOwnPainter.get();
    }
}

CPaintDC::~CPaintDC() = default;
