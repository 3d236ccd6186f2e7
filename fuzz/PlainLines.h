#pragma once
// The lines of a text found the plain way, one byte after another, for the
// fuzz targets to hold the edit model's answers against. A line ends at
// CR LF, at a CR alone or at an LF alone (CR LF is one break, not two); the
// text after the last break is a line too, even when empty.

#include "tests/platform/editbox/support/LineStarts.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

class PlainLines {
public:
    explicit PlainLines(std::string_view text) : m_text(text), m_starts(LineStartsOf(text)) {}

    std::size_t Count() const { return m_starts.size(); }
    std::size_t Start(std::size_t nLine) const { return m_starts[nLine]; }
    // Where the line's text ends: before its CR LF, CR or LF; the last line
    // ends at the end of the text.
    std::size_t End(std::size_t nLine) const {
        if (nLine + 1 == m_starts.size())
            return m_text.size();
        const std::size_t nNext = m_starts[nLine + 1];
        const bool bCrLf = nNext >= 2 && m_text.substr(nNext - 2, 2) == "\r\n";
        return nNext - (bCrLf ? 2 : 1);
    }
    // The line that holds nPos: the last one that starts at or before it (a
    // line break, and the end of the text, belong to the line they end).
    std::size_t LineOf(std::size_t nPos) const {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), nPos);
        return static_cast<std::size_t>(it - m_starts.begin()) - 1;
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> m_starts;
};
