/*
 * Searches a copy of the text in slices, so that a caller can spread a long search over many calls
 * to Step. The positions are split into two ranges at the starting point, which makes the search
 * wrap round once. The text may change meanwhile: changes are queued while the search runs and
 * applied to the match by Finish, and a match already found is moved at once. A change that
 * touches the match makes the result Lost.
 */
#include "model/TextSearch.h"

#include "model/ByteFinder.h"
#include "model/DumpFinder.h"

#include <algorithm>
#include <utility>

namespace {

// The starts scanned between two looks at the clock: well under a
// millisecond at the speed of memchr.
constexpr std::size_t kSliceBytes = 1024 * 1024;

// Moves [nFrom, nTo) of the text before change to where it is after it;
// false when the change touches it.
bool MapThrough(const CEditText::Change& change, std::size_t& nFrom, std::size_t& nTo) {
    if (nTo <= change.nFrom)
        return true;
    // Inserting exactly at either end doesn't touch the range: at nTo it stays put, at nFrom it
    // moves.
    if (nFrom < change.nOldTo)
        return false;
    // Subtracting first can't wrap, as nFrom is at least nOldTo here. The change {5, 8, 10} moves
    // [20, 24) to [22, 26).
    nFrom = nFrom - change.nOldTo + change.nNewTo;
    nTo = nTo - change.nOldTo + change.nNewTo;
    return true;
}

} // namespace

CTextSearch::CTextSearch(const CEditText& text, Query query, std::size_t nFrom)
    : m_clip(text.Copy(0, text.Length())), m_query(std::move(query)) {
    const std::size_t nLength = m_clip.Length();
    nFrom = std::min(nFrom, nLength);
    // With length 100 and nFrom 30, forward takes starts 30 to 99, then 0 to 29; backward takes 29
    // down to 0, then 99 down to 30.
    if (m_query.bForward) {
        m_ranges[0] = {nFrom, nLength};
        m_ranges[1] = {0, nFrom};
    } else {
        m_ranges[0] = {0, nFrom};
        m_ranges[1] = {nFrom, nLength};
    }
    m_next = m_ranges[0];
    if (m_query.needle.empty() || m_query.needle.size() > nLength)
        m_state = State::NotFound;
    text.Subscribe(*this, m_subscription);
}

CTextSearch::State CTextSearch::Step(std::chrono::nanoseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // The clock is read after a slice, so even a zero budget makes progress.
    while (m_state == State::Running && !ScanSlice() &&
           std::chrono::steady_clock::now() < deadline) {
    }
    return m_state;
}

bool CTextSearch::ScanSlice() {
    if (m_next.nFrom >= m_next.nTo) {
        if (m_nRange == 1) {
            m_state = State::NotFound;
            return true;
        }
        m_next = m_ranges[++m_nRange];
        return false;
    }
    // Slices divide the places where a match may start, not where it ends, so they need no overlap
    // to find a match across their seam.
    const std::size_t nSlice = std::min(kSliceBytes, m_next.nTo - m_next.nFrom);
    const std::size_t nFrom = m_query.bForward ? m_next.nFrom : m_next.nTo - nSlice;
    const std::size_t nTo = nFrom + nSlice;
    if (m_query.bForward)
        m_next.nFrom += nSlice;
    else
        m_next.nTo -= nSlice;
    if (m_query.pRecordFormat) {
        // A match in a dump spans the text that shows the bytes, so its end comes from the finder
        // and not from the needle's length.
        const auto match = wirelet::FindInDumps(m_clip, *m_query.pRecordFormat, nFrom, nTo,
                                                m_query.needle, m_query.bForward);
        if (match)
            Finish(match->nFrom, match->nTo);
        return match.has_value();
    }
    const wirelet::FindTerms terms{m_query.needle, m_query.bMatchCase, m_query.bForward};
    const auto hit = wirelet::FindInClip(m_clip, nFrom, nTo, terms);
    if (hit)
        Finish(*hit, *hit + m_query.needle.size());
    return hit.has_value();
}

void CTextSearch::Finish(std::size_t nFrom, std::size_t nTo) {
    m_nMatchFrom = nFrom;
    m_nMatchTo = nTo;
    m_state = State::Found;
    // The match is in the copy's positions, and each change is in those left by the one before, so
    // they must be applied oldest first.
    for (const CEditText::Change& change : m_changes)
        if (!MapThrough(change, m_nMatchFrom, m_nMatchTo))
            m_state = State::Lost;
    m_changes.clear();
}

void CTextSearch::TextChanged(const CEditText::Change& change) {
    if (m_state == State::Found && !MapThrough(change, m_nMatchFrom, m_nMatchTo))
        m_state = State::Lost;
    if (m_state != State::Running)
        return;
    const bool bInFront = change.nFrom == 0 && change.nOldTo == 0;
    // Successive insertions at the front add up, {0, 0, 20} and {0, 0, 30} becoming {0, 0, 50}, so
    // a text growing there doesn't lengthen the queue. Only the last entry may be merged, as order
    // matters.
    if (bInFront && !m_changes.empty() && m_changes.back().nFrom == 0 &&
        m_changes.back().nOldTo == 0) {
        m_changes.back().nNewTo += change.nNewTo;
        return;
    }
    m_changes.push_back(change);
}
