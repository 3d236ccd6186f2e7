#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Platform-internal access to the pictures behind resource handles, and to
// the window that is asking for its cursor.

#include "platform/window/WinUser.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace wirelet {

QIcon IconFromHandle(HICON hIcon);
// The cursor behind a handle from LoadCursor; the arrow for anything else.
QCursor CursorFromHandle(HCURSOR hCursor);
// Bitmap nID; a null pixmap when there is none.
QPixmap LoadBitmap(UINT nID);

// While a widget handles WM_SETCURSOR, SetCursor applies to it.
void BeginSetCursor(QWidget* pWidget);
void EndSetCursor();

} // namespace wirelet
