#include "model/LineIndex.h"

#include "model/LineBreakScan.h"
#include "platform/text/ByteRules.h"

#include <algorithm>
#include <iterator>

void CLineIndex::Build(std::string_view text) {
    m_distances.clear();
    m_nLength = text.size();
    if (!text.empty() && wirelet::IsLineStart(text, text.size()))
        m_distances.push_back(0);
    AddStartsBetween(text, 0, text.size());
    m_distances.push_back(text.size());
}

void CLineIndex::GrowFront(std::string_view text, std::size_t nFront) {
    if (nFront == 0)
        return;
    // The old top line's start is a start now only if the new text ends a
    // line there.
    m_distances.pop_back();
    m_nLength = text.size();
    if (wirelet::IsLineStart(text, nFront))
        m_distances.push_back(text.size() - nFront);
    AddStartsBetween(text, 0, nFront);
    m_distances.push_back(text.size());
}

void CLineIndex::Splice(std::string_view text, std::size_t nFrom, std::size_t nOldTo,
                        std::size_t nNewTo) {
    const std::size_t nOldLength = m_nLength;
    // Whether a line starts at a position depends on the bytes on both sides
    // of it: the starts at nFrom ... nTo + 1 are found again; those further
    // down keep their distances, those above move with the change in length.
    const std::size_t nOldLast = std::min(nOldTo + 1, nOldLength);
    const auto first = std::lower_bound(m_distances.begin(), m_distances.end(),
                                        std::uint64_t{nOldLength - nOldLast});
    const auto last = std::upper_bound(first, m_distances.end(), std::uint64_t{nOldLength - nFrom});
    const std::deque<std::uint64_t> above(last, m_distances.end());
    m_distances.erase(first, m_distances.end());
    m_nLength = text.size();
    const std::size_t nNewLast = std::min(nNewTo + 1, text.size());
    if (nNewLast > 0 && nNewLast >= nFrom && wirelet::IsLineStart(text, nNewLast))
        m_distances.push_back(text.size() - nNewLast);
    AddStartsBetween(text, nFrom, nNewLast);
    if (nFrom > 0 && nFrom < nNewLast && wirelet::IsLineStart(text, nFrom))
        m_distances.push_back(text.size() - nFrom);
    for (const std::uint64_t nDistance : above)
        m_distances.push_back(nDistance + text.size() - nOldLength);
    if (nFrom == 0)
        m_distances.push_back(text.size());
}

std::size_t CLineIndex::LineOf(std::size_t nPos) const {
    const std::uint64_t nDistance = m_nLength - std::min(nPos, m_nLength);
    // The line's start is the nearest one at or above nPos: the smallest
    // distance not below nPos's.
    const auto it = std::lower_bound(m_distances.begin(), m_distances.end(), nDistance);
    return static_cast<std::size_t>(std::distance(it, m_distances.end()) - 1);
}

void CLineIndex::AddStartsBetween(std::string_view text, std::size_t nFrom, std::size_t nTo) {
    // A line may start after each byte at [nFrom, nTo - 1); they are looked
    // at from the last backwards, so that the distances come smallest first.
    if (nTo < nFrom + 2)
        return;
    wirelet::ForEachBreakByteBackwards(text, nFrom, nTo - 1, [&](std::size_t nByte) {
        if (wirelet::IsLineStart(text, nByte + 1))
            m_distances.push_back(text.size() - nByte - 1);
    });
}
