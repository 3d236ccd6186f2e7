#pragma once
// Follows the receive log as it grows at its front (it is never trimmed):
// counts what came since the last look, or hands out its text, and keeps the
// count of characters and lines that the receive box holds once it holds the
// whole log. Every look costs time in proportion to the new text only, and
// counting makes no text of the reads the log keeps as bytes.

#include "platform/text/CString.h"

#include <cstddef>
#include <string>

class QWidget;

class CLogFront {
public:
    // Starts with the log as it is.
    explicit CLogFront(const CString& log);

    // Counts the text put in front of the log since the last look.
    void Advance() { Take(false); }
    // The text put in front of the log since the last look (or the start).
    std::string TakeNew() { return Take(true); }
    // Whether a box that holds nCharacters characters (BoxCharacters) holds
    // the log as far as the last look has seen it: a CR LF counted as one
    // line break, or as the two bytes it is.
    bool IsShownBy(long nCharacters) const {
        const auto nCount = static_cast<std::size_t>(nCharacters);
        return nCharacters >= 0 && (nCount == m_nShown || nCount == m_nSeen);
    }
    // Whether a box of nLines lines holds as many as the log as far as the
    // last look has seen it: for a log longer than a screen reader can count.
    bool HasLines(long nLines) const {
        return nLines >= 0 && static_cast<std::size_t>(nLines) == m_nLines;
    }

private:
    std::string Take(bool bText);

    const CString& m_strLog;
    std::size_t m_nSeen = 0;
    std::size_t m_nShown = 0;
    std::size_t m_nLines = 1;
};

// Whether a box that holds nCharacters characters, and pBox's lines, holds
// the log as far as front has seen it: by its count of characters, or by
// its lines once the log is longer than a screen reader's count reaches.
bool BoxHoldsLog(QWidget* pBox, long nCharacters, const CLogFront& front);
