#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Data exchange with a multi-line edit (a CEditBox), whose text is shared with
// the variable it shows: putting a log of any length in and reading it back
// costs time in proportion to what changed, not to the log.

#include "platform/text/CString.h"

class QWidget;

namespace wirelet {

// The refresh rule of every text control: a text shorter than this that the
// control shows already is left alone, so that its caret and selection stay;
// a longer one is always put in, without comparing.
inline constexpr int kCompareLimit = 256;

// Puts strText into the multi-line edit pWidget: a text that the box shows
// already is left alone when shorter than kCompareLimit; otherwise the box
// shows the text from its first line, the caret at the start, nothing selected.
void FeedMultiLineText(QWidget* pWidget, const CString& strText);
// Makes strText the box's whole text; when strText holds it already, nothing
// is copied, and an edited box changes strText only where the user did.
void ReadMultiLineText(QWidget* pWidget, CString& strText);

} // namespace wirelet
