#pragma once
// Follows the receive log as it grows at its front (it is never trimmed):
// hands out the text that came since the last look, and keeps the count of
// characters that the receive box shows once it holds the whole log. Every
// look costs time in proportion to the new text only.

#include "platform/text/CString.h"

#include <cstddef>
#include <string_view>

class CLogFront {
public:
    // Starts with the log as it is.
    explicit CLogFront(const CString& log);

    // The text put in front of the log since the last call (or the start).
    std::string_view TakeNew();
    // The document length (characters plus one) of a box showing the log as
    // far as TakeNew has seen it.
    std::size_t ShownCharacters() const { return m_nShown + 1; }

private:
    const CString& m_strLog;
    std::size_t m_nSeen;
    std::size_t m_nShown;
};
