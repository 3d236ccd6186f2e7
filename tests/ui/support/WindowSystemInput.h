#pragma once
// Input the way a display server delivers it: queued for the event loop of
// the window, where whatever loop runs next (a wait's among them) meets it,
// rather than handed straight to a widget as the test library does.

#include <QString>
#include <Qt>

class QWidget;

// A click in the middle of pWidget.
void WindowSystemClick(QWidget* pWidget, Qt::MouseButton button = Qt::LeftButton);
// A key pressed and released in pWidget's window, for its focus widget.
void WindowSystemKey(QWidget* pWidget, Qt::Key key, const QString& text = {});
// The window manager's close of pWidget's window (the close box).
void WindowSystemClose(QWidget* pWidget);
