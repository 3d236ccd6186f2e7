#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// The bridge from a control widget to the CWnd bound to it: turns the widget's
// events into the window messages of a control (WM_SETCURSOR, WM_NCHITTEST,
// WM_LBUTTONDOWN and the reflected colour request) and lets the widget go on
// with its own handling where the handler asked for the default. It also
// tells the CWnd when the widget is destroyed. Owned by the CWnd; it owns
// nothing but the font object it hands out. Platform-internal.

#include "platform/window/Gdi.h"
#include "platform/window/Window.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class CWndHook : public QObject, public CWndBinding {
public:
    CWndHook(CWnd* pOwner, QWidget* pWidget);
    ~CWndHook() override;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Hit test: statics that don't report clicks let the mouse through.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CFont* GetFont() override;

private:
    // Sends one message to the owner. Returns false when the owner was gone
    // afterwards or asked for the default handling; *pResult gets the result.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    bool HitsClient(const QPoint& point);
    void AskForCursor(const QPoint& point);
    void AskForColours();

    CWnd* m_pOwner;
    HWND m_hOwner;
    QPointer<QWidget> m_pWidget;
    CFont m_font;
    bool m_bCursorShown = false;
};
