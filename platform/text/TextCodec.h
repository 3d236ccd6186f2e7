#pragma once
// The one boundary where text crosses between our 8-bit strings and the
// widgets: bytes in the user's locale encoding on our side, Unicode on the
// widgets' side. Our line breaks are CR LF; a multi-line edit keeps a line
// feed (or a paragraph separator) internally, so the breaks are converted
// here, both ways.
//
// The conversions take and give Qt strings: callers inside the platform
// include <QString> themselves.

#include "platform/text/CString.h"

#include <cstddef>
#include <string_view>

class QString;

namespace wirelet {

QString ToWidgetText(std::string_view bytes, bool bMultiLine);
QString ToWidgetText(const CString& strText, bool bMultiLine);
CString FromWidgetText(const QString& text, bool bMultiLine);
// A multi-line widget text as our bytes, as FromWidgetText makes them, in
// one pass over it and straight into shared storage: for a long text pasted
// into an edit box.
CSharedText SharedFromWidgetText(const QString& text);

} // namespace wirelet
