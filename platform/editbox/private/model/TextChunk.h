#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CTextChunk: bytes that the pieces of an edit text look at besides the log
// it shows: what the user typed or pasted, or a stretch of a log that a clip
// kept after the text stopped showing that log. A chunk never changes once
// made, so the pieces of any number of texts and clips share it as it is;
// its line starts are found once, when it is made.

#include "platform/text/SharedText.h"

#include <cstddef>
#include <string_view>
#include <vector>

class CTextChunk {
public:
    // A chunk of a copy of bytes.
    explicit CTextChunk(std::string_view bytes);
    // A chunk of shared bytes, not copied.
    explicit CTextChunk(CSharedText text);

    std::size_t Length() const { return m_text.Length(); }
    // Valid until the next change of any string (shared bytes may move).
    std::string_view View() const { return m_text.View(); }
    // How many lines start at positions (0, nPos]. A line starts after an
    // LF, and after a CR that is followed by anything but an LF; what
    // follows a CR at the very end is not known here, so no start is
    // counted there.
    std::size_t StartsUpTo(std::size_t nPos) const;
    // The position of line start n (from 0, in the order of StartsUpTo).
    std::size_t Start(std::size_t n) const { return m_starts[n]; }

private:
    void FindStarts();

    CSharedText m_text;
    std::vector<std::size_t> m_starts;
};
