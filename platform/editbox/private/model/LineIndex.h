#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CLineIndex: where each line of a text starts, kept as distances from the
// text's end. Text put in front of the indexed text leaves every distance as
// it was, so the index of a log that grows at its top grows at its back, in
// time proportional to the new text only.
//
// A line ends at CR LF, at a CR alone or at an LF alone; the text after the
// last break is a line too, even when empty.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

class CLineIndex {
public:
    // Indexes text from scratch.
    void Build(std::string_view text);
    // text is the indexed text with nFront bytes put in front of it.
    void GrowFront(std::string_view text, std::size_t nFront);
    // text is the indexed text with its bytes [nFrom, nOldTo) replaced by the
    // bytes now at [nFrom, nNewTo).
    void Splice(std::string_view text, std::size_t nFrom, std::size_t nOldTo, std::size_t nNewTo);

    // A line's start, as its distance from the text's end.
    using Distance = std::uint64_t;
    // The memory an entry of the index takes: one per line.
    static constexpr std::size_t kEntrySize = sizeof(Distance);

    std::size_t LineCount() const { return m_distances.size(); }
    // The position of line nLine's first byte; line 0 is the top one.
    std::size_t LineStart(std::size_t nLine) const {
        return m_nLength - m_distances[m_distances.size() - 1 - nLine];
    }
    // The line that holds position nPos (a position on a line break, or at
    // the end, belongs to the line the break ends).
    std::size_t LineOf(std::size_t nPos) const;

private:
    // Appends, nearest the end first, the distances of the line starts at
    // positions (nFrom, nTo) of text.
    void AddStartsBetween(std::string_view text, std::size_t nFrom, std::size_t nTo);

    std::size_t m_nLength = 0;
    // Distances from the end, smallest (the last line) first; the top line's
    // is the text's length.
    std::deque<Distance> m_distances{0};
};
