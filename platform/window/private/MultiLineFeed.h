#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Keeping a multi-line edit showing a text that grows at its top (the receive
// log) at a cost that depends on the new text only. Platform-internal: the data
// exchange and the widget text boundary use it.
//
// Each multi-line edit that is given text through data exchange gets one feed,
// owned by the edit (a child object). The feed marks every text it puts into
// the box (CString::SetMark). When the next text pushed still carries that mark
// and the document has not changed since (any change that is not the feed's
// own drops what the feed knows), the new text is exactly the bytes put in
// front since then: only those go into the box, at its top. Anything else
// replaces the whole text.
//
// New text is not put into the document at once: it waits in the feed, above
// what the document shows, and goes in at most once per frame, in pieces that
// keep each frame's share short. Everything that reads the box (reading its
// text, the user's keys and clicks on it) first completes the waiting text, so
// no reader ever sees a document that is behind. While the box is more than
// about a frame's work behind, socket notifications are held back, so that a
// peer sending faster than the box can show is slowed by flow control rather
// than leaving the box ever further behind.

#include "platform/text/CString.h"

class QWidget;

namespace wirelet {

// The refresh rule of every text control: a text shorter than this that the
// control shows already is left alone, so that its caret and selection stay;
// a longer one is always put in, without comparing.
inline constexpr int kCompareLimit = 256;

// Puts strText into the multi-line edit pWidget (a QPlainTextEdit): a text that
// the box shows already is left alone when shorter than 256 characters;
// otherwise the box ends up exactly as if the whole text had been put in, shown
// from its first line with nothing selected. Sets a new mark on strText.
void FeedMultiLineText(QWidget* pWidget, CString& strText);
// Reads the box's whole text into strText. When the box holds what was last
// fed from this very text and reads back as it, strText is left as it is and
// nothing is copied out of the box.
void ReadMultiLineText(QWidget* pWidget, CString& strText);
// Puts all waiting text of the box into its document now. Does nothing for a
// widget without waiting text.
void CompleteWidgetText(QWidget* pWidget);

} // namespace wirelet
