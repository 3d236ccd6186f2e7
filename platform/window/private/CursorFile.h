#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Reads a cursor file (.cur): a directory of images, each a device-independent
// bitmap with its colour (XOR) mask and transparency (AND) mask, plus a hot
// spot. Only uncompressed images of 1, 4, 8 and 32 bits per pixel are read.
// Platform-internal.

#include <QByteArray>
#include <QImage>
#include <QPoint>

namespace wirelet {

// Decodes the first image of the file into an ARGB image and its hot spot.
// FALSE when the data is not a cursor file it can read.
bool ReadCursorFile(const QByteArray& data, QImage& image, QPoint& hotSpot);

} // namespace wirelet
