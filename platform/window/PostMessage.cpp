#include "platform/window/PostMessage.h"

#include "platform/window/Window.h"

#include <QCoreApplication>
#include <QMetaObject>

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp || !CWnd::FromHandle(hWnd))
        return FALSE;
    // The handle, not the object, travels: SendMessage finds no window for a
    // handle whose window has gone meanwhile.
    QMetaObject::invokeMethod(
        pApp, [hWnd, message, wParam, lParam] { ::SendMessage(hWnd, message, wParam, lParam); },
        Qt::QueuedConnection);
    return TRUE;
}
