#pragma once
// Follows the receive log as it grows at its front (it is never trimmed):
// hands out the text that came since the last look, and keeps the count of
// characters that the receive box holds once it holds the whole log. Every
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
    // Whether a box that holds nCharacters characters (BoxCharacters) holds
    // the log as far as TakeNew has seen it: a CR LF counted as one line
    // break, or as the two bytes it is.
    bool IsShownBy(long nCharacters) const {
        const auto nCount = static_cast<std::size_t>(nCharacters);
        return nCharacters >= 0 && (nCount == m_nShown || nCount == m_nSeen);
    }
    // Whether a box of nLines lines holds as many as the log as far as
    // TakeNew has seen it: for a log longer than a screen reader can count.
    bool HasLines(long nLines) const {
        return nLines >= 0 && static_cast<std::size_t>(nLines) == m_nLines;
    }

private:
    const CString& m_strLog;
    std::size_t m_nSeen;
    std::size_t m_nShown;
    std::size_t m_nLines;
};
