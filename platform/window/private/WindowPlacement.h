#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Where a window goes on the screen: centred over an area, then kept on the
// screen's available area with its top-left corner (and so its title bar)
// first. Pure; platform-internal.

#include <QPoint>
#include <QRect>

namespace wirelet {

// The top-left for a window of frame size "frame" centred over "area" and
// moved onto "available": right and bottom edges are pulled in first, then the
// top-left corner, so a window larger than the available area starts at its
// top-left corner.
QPoint PlaceWindow(const QSize& frame, const QRect& area, const QRect& available);

} // namespace wirelet
