#pragma once
// The lines of a text found the plain way, one byte after another, for the
// fuzz targets to hold the edit model's answers against. A line ends at
// CR LF, at a CR alone or at an LF alone (CR LF is one break, not two); the
// text after the last break is a line too, even when empty.
//
// The scans here are left out of the fuzzer's coverage: the calls they make
// are inlined into them and they are not inlined anywhere, so that none of
// their code is counted. Their branches tell nothing of the code under test,
// and without the coverage calls on every byte a scan of a mebibyte takes a
// millisecond rather than a few dozen.

#include "tests/platform/editbox/LineStarts.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A scan of the plain model: not inlined, with all it calls inlined into it,
// and without coverage.
#if defined(__clang__)
#define PLAIN_SCAN __attribute__((noinline, flatten, no_sanitize("coverage")))
#else
#define PLAIN_SCAN __attribute__((noinline, flatten, no_sanitize_coverage))
#endif

// Whether a line starts at nPos (0 < nPos <= the text's length): after an LF,
// and after a CR that no LF follows.
inline bool StartsLine(std::string_view text, std::size_t nPos) {
    const char chBefore = text[nPos - 1];
    return chBefore == '\n' || (chBefore == '\r' && (nPos == text.size() || text[nPos] != '\n'));
}

// Where the line before the one that starts at nPos (> 0) ends: before its
// CR LF, CR or LF.
inline std::size_t EndBefore(std::string_view text, std::size_t nPos) {
    const bool bCrLf = nPos >= 2 && text.substr(nPos - 2, 2) == "\r\n";
    return nPos - (bCrLf ? 2 : 1);
}

// The positions in [nFrom, nTo] of the text at which a line starts, position
// 0 (the first line's start) not counted.
PLAIN_SCAN inline std::vector<std::size_t> LineStartsWithin(std::string_view text,
                                                            std::size_t nFrom, std::size_t nTo) {
    std::vector<std::size_t> starts;
    const std::size_t nLast = nTo < text.size() ? nTo : text.size();
    for (std::size_t nPos = nFrom > 0 ? nFrom : 1; nPos <= nLast; ++nPos)
        if (StartsLine(text, nPos))
            starts.push_back(nPos);
    return starts;
}

// How many lines start at positions in [nFrom, nTo] of the text.
PLAIN_SCAN inline std::size_t CountLineStarts(std::string_view text, std::size_t nFrom,
                                              std::size_t nTo) {
    std::size_t nStarts = 0;
    const std::size_t nLast = nTo < text.size() ? nTo : text.size();
    for (std::size_t nPos = nFrom > 0 ? nFrom : 1; nPos <= nLast; ++nPos)
        nStarts += StartsLine(text, nPos) ? 1 : 0;
    return nStarts;
}

// Where the lines of a whole text start, as the tests' plain model finds
// them.
PLAIN_SCAN inline std::vector<std::size_t> AllLineStarts(std::string_view text) {
    return LineStartsOf(text);
}

// The lines of a whole text.
class PlainLines {
public:
    explicit PlainLines(std::string_view text) : m_starts(AllLineStarts(text)) {}

    std::size_t Count() const { return m_starts.size(); }
    std::size_t Start(std::size_t nLine) const { return m_starts[nLine]; }
    // The line that holds nPos: the last one that starts at or before it (a
    // line break, and the end of the text, belong to the line they end).
    std::size_t LineOf(std::size_t nPos) const {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), nPos);
        return static_cast<std::size_t>(it - m_starts.begin()) - 1;
    }

private:
    std::vector<std::size_t> m_starts;
};

// A text's bytes and how many lines it has, kept as the text changes: a line
// start depends only on the bytes on both sides of it, so a change finds the
// starts again only where it touched, however long the text.
class PlainText {
public:
    const std::string& Bytes() const { return m_bytes; }
    std::size_t Length() const { return m_bytes.size(); }
    std::size_t LineCount() const { return m_nStarts + 1; }

    // Replaces bytes [nFrom, nTo) with bytes.
    void Replace(std::size_t nFrom, std::size_t nTo, std::string_view bytes) {
        // The starts at nFrom ... nTo look at a byte that changes (or at the
        // end of the text moving); those before and after look at the same
        // bytes as before.
        m_nStarts -= CountLineStarts(m_bytes, nFrom, nTo);
        m_bytes.replace(nFrom, nTo - nFrom, bytes);
        m_nStarts += CountLineStarts(m_bytes, nFrom, nFrom + bytes.size());
    }
    void Assign(std::string_view bytes) {
        m_bytes = bytes;
        m_nStarts = CountLineStarts(m_bytes, 1, m_bytes.size());
    }

private:
    std::string m_bytes;
    // The line starts after position 0.
    std::size_t m_nStarts = 0;
};
