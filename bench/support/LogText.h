#pragma once
// Reads a receive log whose reads are kept as their bytes without making the
// text of the whole log at once: parts of its text, made where asked, its
// line breaks counted by the records' arithmetic, and its entries handed out
// a part at a time.

#include "platform/text/CString.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Characters [nFrom, nTo) of text.
std::string TextBetween(const CSharedText& text, std::size_t nFrom, std::size_t nTo);

// The first characters of log, enough for its newest line.
std::string LogHead(const CString& log);

// The CR LF line breaks among characters [nFrom, nTo) of text, and the
// characters a text box shows for them (each CR LF one line break). Every
// line of a record ends in CR LF; its text is not made.
struct CTextCounts {
    std::size_t nBreaks = 0;
    std::size_t nShown = 0;
};
CTextCounts CountText(const CSharedText& text, std::size_t nFrom, std::size_t nTo);

// Whether two texts are the same, compared a part at a time.
bool SameText(const CString& a, const CString& b);

// Hands read the log's text in parts of whole entries (each starts with a
// line that starts "Time:"), of about nPartSize characters or more, the
// oldest part first, until read returns false; returns what the last call
// returned.
bool ReadLogParts(const CString& log, std::size_t nPartSize,
                  const std::function<bool(std::string_view)>& read);
