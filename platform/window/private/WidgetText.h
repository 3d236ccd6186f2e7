#pragma once
#ifndef WIRELET_WINDOW_COMPONENT
#error "a private header of the window component"
#endif
// The one boundary where text crosses between our 8-bit strings and the
// widgets: bytes in the user's locale encoding on our side, Unicode on the
// widgets' side. Our line breaks are CR LF; a multi-line edit keeps a line
// feed (or a paragraph separator) internally, so the breaks are converted
// here, both ways. Platform-internal.

#include "platform/text/CString.h"

#include <string_view>

class QString;
class QWidget;

QString AfxToWidgetText(std::string_view text, bool bMultiLine);
QString AfxToWidgetText(const CString& strText, bool bMultiLine);
CString AfxFromWidgetText(const QString& text, bool bMultiLine);

// The caption or contents of a control (a combo box gives its shown item). A
// multi-line edit first takes in all text that waits for it.
CString AfxGetWidgetText(const QWidget* pWidget);
// Replaces the caption or contents; an edit then shows its text from the
// beginning (first line, first character) with nothing selected.
void AfxSetWidgetText(QWidget* pWidget, const CString& strText);
