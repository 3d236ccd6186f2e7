/*
 * Centres a frame on an area, then shifts it into the available rectangle.
 */
#include "WindowPlacement.h"

#include <algorithm>

QPoint wirelet::PlaceWindow(const QSize& frame, const QRect& area, const QRect& available) {
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(area.center());
    if (available.isEmpty())
        return placed.topLeft();
    int x = std::min(placed.left(), available.right() + 1 - frame.width());
    int y = std::min(placed.top(), available.bottom() + 1 - frame.height());
    // Left and top are applied last, so an oversized frame keeps its top-left corner visible.
    x = std::max(x, available.left());
    y = std::max(y, available.top());
    return {x, y};
}
