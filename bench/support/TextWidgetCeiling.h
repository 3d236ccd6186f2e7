#pragma once
// What Qt's text widget itself can take in: dump text put at the top of a
// bare plain text box (no wrapping) with the receive box's font and size, in
// large pieces inside edit blocks, its memory advised to use huge pages, with
// the event loop (painting included) run once a frame and nothing else going
// on. The flood benchmark measures this in the same run, so that the window's
// rate can be read against what the stock widget reaches.

#include <chrono>
#include <string_view>

class QWidget;

// Received bytes per second that the widget can show, in MB/s: dumpText (the
// dump of nBytes received bytes, CR LF line breaks) goes into a new box like
// pLike, again and again, for the given time.
double TextWidgetCeiling(const QWidget* pLike, std::string_view dumpText, std::size_t nBytes,
                         std::chrono::milliseconds duration);
