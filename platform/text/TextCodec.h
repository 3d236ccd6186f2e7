#pragma once
// The one boundary where text crosses between our 8-bit strings and the
// widgets: bytes in the user's locale encoding on our side, Unicode on the
// widgets' side. Our line breaks are CR LF; a multi-line edit keeps a line
// feed (or a paragraph separator) internally, so the breaks are converted
// here, both ways. Also the two rules that let a growing text be shown piece
// by piece: which bytes certainly read back as themselves, and where a text
// may be cut.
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

// The length of the well-formed UTF-8 sequence at the start of bytes (which
// is not empty), its character in cp; 0 when the bytes there are not one.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& cp);

// True when the bytes, put into a multi-line edit and read back, certainly
// give the same bytes: printable ASCII, tabs, CR LF pairs and well-formed
// UTF-8 of ordinary characters. False may also mean "not sure".
bool ReadsBackAsItself(std::string_view bytes);

// True when bytes may be converted for the box in two parts, cut before index
// nCut, with the same result as in one: the first part ends a line, so no
// line break or character spans the cut, and the second does not begin with
// what would be taken for a byte order mark at the start of a text.
bool IsCleanCut(std::string_view bytes, std::size_t nCut);

} // namespace wirelet
