/*
 * Queues mouse, key and close events at Qt's window system interface, so that each function
 * returns before the event is delivered. The events are addressed to the top-level window of the
 * widget, and the caller has to let an event loop run before it checks their effect.
 */
#include "tests/ui/support/WindowSystemInput.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

QWindow* WindowOf(QWidget* pWidget) {
    // windowHandle() is null until the top-level widget has its native window, so the window has
    // to be created first.
    return pWidget->window()->windowHandle();
}

} // namespace

void WindowSystemClick(QWidget* pWidget, Qt::MouseButton button) {
    QWindow* pWindow = WindowOf(pWidget);
    // The position is relative to the top-level window the event goes to, not to pWidget.
    const QPointF at = pWidget->mapTo(pWidget->window(), pWidget->rect().center());
    const QPointF global = pWidget->mapToGlobal(pWidget->rect().center());
    QWindowSystemInterface::handleMouseEvent<Queued>(pWindow, at, global, button, button,
                                                     QEvent::MouseButtonPress);
    // The first button argument is the state after the event: nothing is held any more, and button
    // is the one that changed.
    QWindowSystemInterface::handleMouseEvent<Queued>(pWindow, at, global, Qt::NoButton, button,
                                                     QEvent::MouseButtonRelease);
}

void WindowSystemKey(QWidget* pWidget, Qt::Key key, const QString& text) {
    QWindow* pWindow = WindowOf(pWidget);
    QWindowSystemInterface::handleKeyEvent<Queued>(pWindow, QEvent::KeyPress, key, Qt::NoModifier,
                                                   text);
    QWindowSystemInterface::handleKeyEvent<Queued>(pWindow, QEvent::KeyRelease, key, Qt::NoModifier,
                                                   text);
}

void WindowSystemClose(QWidget* pWidget) {
    QWindowSystemInterface::handleCloseEvent<Queued>(WindowOf(pWidget));
}
