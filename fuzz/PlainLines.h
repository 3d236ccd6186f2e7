#pragma once
// The lines of a text found the plain way, one byte after another, for the
// fuzz targets to hold the edit model's answers against. A line ends at
// CR LF, at a CR alone or at an LF alone (CR LF is one break, not two); the
// text after the last break is a line too, even when empty.
//
// The scans here are left out of the fuzzer's coverage and of the
// sanitizers' checks: what they call is inlined into them, they are not
// inlined anywhere, and they read the bytes themselves, so that none of their
// code is counted or checked. Their branches tell nothing of the code under
// test, and with a coverage call and a check on every byte a scan of a
// mebibyte took several milliseconds; now it takes a fraction of one.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#if defined(__clang__)
#define PLAIN_SCAN                                                                                 \
    __attribute__((noinline, flatten, no_sanitize("coverage", "address", "undefined")))
#else
#define PLAIN_SCAN                                                                                 \
    __attribute__((noinline, flatten, no_sanitize_coverage, no_sanitize("address", "undefined")))
#endif

// Whether a line starts after the byte ch, bLfNext saying whether an LF
// follows it: after an LF, and after a CR that no LF follows.
constexpr bool StartsAfter(char ch, bool bLfNext) {
    return (ch == '\n') | ((ch == '\r') & !bLfNext);
}

// Whether a line starts at nPos (0 < nPos <= the text's length).
inline bool StartsLine(std::string_view text, std::size_t nPos) {
    return StartsAfter(text[nPos - 1], nPos < text.size() && text[nPos] == '\n');
}

// Where the line before the one that starts at nPos (> 0) ends: before its
// CR LF, CR or LF.
inline std::size_t EndBefore(std::string_view text, std::size_t nPos) {
    const bool bCrLf = nPos >= 2 && text.substr(nPos - 2, 2) == "\r\n";
    return nPos - (bCrLf ? 2 : 1);
}

// Both scans look at the bytes before positions [nFrom, nTo] of the text,
// position 0 (the first line's start) not counted. They go through blocks
// of bytes in loops without a branch, which the compiler makes into steps
// over many bytes at once.

// The positions in [nFrom, nTo] of the text at which a line starts. A block
// is tested for a CR or an LF first, and only one that holds one is looked
// at byte by byte.
PLAIN_SCAN inline std::vector<std::size_t> LineStartsWithin(std::string_view text,
                                                            std::size_t nFrom, std::size_t nTo) {
    std::vector<std::size_t> starts;
    const std::size_t nSize = text.size();
    const std::size_t nFirst = nFrom > 0 ? nFrom : 1;
    const std::size_t nLast = nTo < nSize ? nTo : nSize;
    if (nFirst > nLast)
        return starts;
    const char* const pBytes = text.data();
    // The text's last byte has none after it.
    const std::size_t nFollowed = nLast < nSize ? nLast : nSize - 1;
    for (std::size_t i = nFirst - 1; i < nFollowed;) {
        const std::size_t nBlockEnd = std::min(nFollowed, i + 32);
        bool bBreak = false;
        for (std::size_t j = i; j < nBlockEnd; ++j)
            bBreak |= (pBytes[j] == '\n') | (pBytes[j] == '\r');
        if (bBreak)
            for (std::size_t j = i; j < nBlockEnd; ++j)
                if (StartsAfter(pBytes[j], pBytes[j + 1] == '\n'))
                    starts.push_back(j + 1);
        i = nBlockEnd;
    }
    if (nLast == nSize && StartsAfter(pBytes[nSize - 1], false))
        starts.push_back(nSize);
    return starts;
}

// How many lines start at positions in [nFrom, nTo] of the text, summed a
// block at a time: one short enough for a byte to hold its count.
PLAIN_SCAN inline std::size_t CountLineStarts(std::string_view text, std::size_t nFrom,
                                              std::size_t nTo) {
    const std::size_t nSize = text.size();
    const std::size_t nFirst = nFrom > 0 ? nFrom : 1;
    const std::size_t nLast = nTo < nSize ? nTo : nSize;
    if (nFirst > nLast)
        return 0;
    const char* const pBytes = text.data();
    const std::size_t nFollowed = nLast < nSize ? nLast : nSize - 1;
    std::size_t nStarts = 0;
    for (std::size_t i = nFirst - 1; i < nFollowed;) {
        const std::size_t nBlockEnd = std::min(nFollowed, i + 255);
        unsigned char nBlockStarts = 0;
        for (; i < nBlockEnd; ++i)
            nBlockStarts += StartsAfter(pBytes[i], pBytes[i + 1] == '\n');
        nStarts += nBlockStarts;
    }
    if (nLast == nSize)
        nStarts += StartsAfter(pBytes[nSize - 1], false);
    return nStarts;
}

// The lines of a whole text.
class PlainLines {
public:
    explicit PlainLines(std::string_view text) : m_starts{0} {
        const std::vector<std::size_t> starts = LineStartsWithin(text, 1, text.size());
        m_starts.insert(m_starts.end(), starts.begin(), starts.end());
    }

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
