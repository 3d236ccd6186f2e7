/*
 * Finds where the caret stops when it moves by words, and which span is the word at a position.
 * Each query reads only the part of the line within kReach of the position, decodes it into
 * characters and classifies them. The queries then walk over runs of equal kinds and turn the
 * index they reach back into a text position. Line breaks are handled before any reading, so a
 * stretch never crosses one. A run that goes beyond the reach ends at the stretch's edge.
 */
#include "model/WordScanner.h"

#include "platform/text/ByteRules.h"

#include <algorithm>

CWordScanner::Stretch CWordScanner::Read(std::size_t nLineStart, std::size_t nFrom,
                                         std::size_t nTo) const {
    const std::string bytes = m_text.Bytes(nFrom, nTo);
    // Inside the line, the stretch starts after the rest of a character cut
    // in two, at most three bytes on.
    std::size_t i = 0;
    while (nFrom > nLineStart && i < 3 && i < bytes.size() && wirelet::IsContinuationByte(bytes[i]))
        ++i;
    Stretch stretch;
    stretch.nFrom = nFrom + i;
    while (i < bytes.size()) {
        char32_t cp = static_cast<unsigned char>(bytes[i]);
        std::size_t n =
            cp < 0x80 ? 1 : wirelet::Utf8Sequence(std::string_view(bytes).substr(i), cp);
        // A byte that starts no valid sequence counts as one character, so the loop always
        // advances.
        if (n == 0) {
            n = 1;
            cp = wirelet::kReplacementCharacter;
        }
        // Starts are relative to the stretch's nFrom, which may lie past the nFrom passed in.
        stretch.starts.push_back(nFrom + i - stretch.nFrom);
        stretch.kinds.push_back(m_classify(cp));
        i += n;
    }
    // The extra entry marks the end, so starts is one longer than kinds and an index equal to the
    // kind count still has a position. At a line's start, the bytes C3 A9 20 61 give starts {0, 2,
    // 3, 4} and three kinds.
    stretch.starts.push_back(nTo - stretch.nFrom);
    return stretch;
}

CWordScanner::Stretch CWordScanner::Around(std::size_t nPos) const {
    const std::size_t nLine = m_text.LineOf(nPos);
    const std::size_t nStart = m_text.LineStart(nLine);
    const std::size_t nEnd = m_text.LineEnd(nLine);
    // The comparison keeps the unsigned subtraction from wrapping near the start of the text.
    return Read(nStart, std::max(nStart, nPos > kReach ? nPos - kReach : 0),
                std::min(nEnd, nPos + kReach));
}

std::size_t CWordScanner::Stretch::IndexOf(std::size_t nPos) const {
    // A position inside a character gives that character, and the stretch's end gives the kind
    // count. With starts {0, 2, 3, 4}, offset 1 gives 0 and offset 4 gives 3.
    const auto it = std::upper_bound(starts.begin(), starts.end(), nPos - nFrom);
    return static_cast<std::size_t>(it - starts.begin()) - 1;
}

std::size_t CWordScanner::NextStop(std::size_t nPos) const {
    const std::size_t nLine = m_text.LineOf(nPos);
    if (nPos >= m_text.LineEnd(nLine))
        return nLine + 1 < m_text.LineCount() ? m_text.LineStart(nLine + 1) : m_text.Length();
    const Stretch stretch = Around(nPos);
    const std::size_t nCount = stretch.kinds.size();
    std::size_t i = stretch.IndexOf(nPos);
    // Passes the rest of the run at nPos, then the spaces after it. With letters as Word and
    // blanks as Space, "foo  bar" goes from 1 to 5; from a space, only the spaces are passed.
    if (i < nCount && stretch.kinds[i] != CharKind::Space) {
        const CharKind kind = stretch.kinds[i];
        while (i < nCount && stretch.kinds[i] == kind)
            ++i;
    }
    while (i < nCount && stretch.kinds[i] == CharKind::Space)
        ++i;
    return stretch.nFrom + stretch.starts[i];
}

std::size_t CWordScanner::PreviousStop(std::size_t nPos) const {
    const std::size_t nLine = m_text.LineOf(nPos);
    const std::size_t nStart = m_text.LineStart(nLine);
    if (nPos <= nStart)
        return nLine > 0 ? m_text.LineEnd(nLine - 1) : 0;
    const Stretch stretch = Around(nPos);
    std::size_t i = stretch.IndexOf(nPos);
    // Looks at the character in front of i, spaces first and then one run: in "foo  bar", 7 goes
    // to 5, and 5 goes to 0.
    while (i > 0 && stretch.kinds[i - 1] == CharKind::Space)
        --i;
    if (i > 0) {
        const CharKind kind = stretch.kinds[i - 1];
        while (i > 0 && stretch.kinds[i - 1] == kind)
            --i;
    }
    return stretch.nFrom + stretch.starts[i];
}

CWordScanner::Span CWordScanner::WordAt(std::size_t nPos) const {
    const std::size_t nLine = m_text.LineOf(nPos);
    if (nPos >= m_text.LineEnd(nLine)) {
        const std::size_t nNext =
            nLine + 1 < m_text.LineCount() ? m_text.LineStart(nLine + 1) : m_text.Length();
        // At a line's end the span is the line break itself, or empty at the end of the text.
        return {nPos, nNext};
    }
    const Stretch stretch = Around(nPos);
    const std::size_t nCount = stretch.kinds.size();
    std::size_t nFirst = stretch.IndexOf(nPos);
    std::size_t nLast = nFirst + 1;
    // Only Word characters extend to a run; any other kind yields the single character at nPos.
    if (stretch.kinds[nFirst] == CharKind::Word) {
        while (nFirst > 0 && stretch.kinds[nFirst - 1] == CharKind::Word)
            --nFirst;
        while (nLast < nCount && stretch.kinds[nLast] == CharKind::Word)
            ++nLast;
    }
    return {stretch.nFrom + stretch.starts[nFirst], stretch.nFrom + stretch.starts[nLast]};
}
