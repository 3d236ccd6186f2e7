#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CTextChunk: text that the pieces of an edit text look at besides the log
// it shows: what the user typed or pasted, or a stretch of a log (its
// records kept as records) that a clip kept after the text stopped showing
// that log. A chunk never changes once made, so the pieces of any number of
// texts and clips share it as it is; its line starts are found once, when
// it is made.

#include "model/LineIndex.h"
#include "platform/text/SharedText.h"

#include <cstddef>
#include <string>
#include <string_view>

class CTextChunk {
public:
    // A chunk of a copy of bytes.
    explicit CTextChunk(std::string_view bytes);
    // A chunk of shared text, not copied.
    explicit CTextChunk(CSharedText text);

    std::size_t Length() const { return m_text.Length(); }
    const CSharedText& Text() const { return m_text; }
    // How many lines start at positions (0, nPos]. A line starts after an
    // LF, and after a CR that is followed by anything but an LF; what
    // follows a CR at the very end is not known here, so no start is
    // counted there.
    std::size_t StartsUpTo(std::size_t nPos) const;
    // The position of line start n (from 0, in the order of StartsUpTo).
    std::size_t Start(std::size_t n) const { return m_index.LineStart(n + 1); }

private:
    CSharedText m_text;
    CLineIndex m_index;
    // The text ends in a CR, after which the index counts a start that the
    // chunk leaves to what follows it.
    bool m_bEndsInCr = false;
};
