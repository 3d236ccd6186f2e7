#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// Reading and replacing the text of any control, through the text codec.

#include "platform/text/CString.h"
#include "platform/text/TextCodec.h"

class QWidget;

namespace wirelet {

// The caption or contents of a control (a combo box gives its shown item).
CString GetWidgetText(const QWidget* pWidget);
// Replaces the caption or contents; an edit then shows its text from the
// beginning (first line, first character) with nothing selected.
void SetWidgetText(QWidget* pWidget, const CString& strText);

} // namespace wirelet
