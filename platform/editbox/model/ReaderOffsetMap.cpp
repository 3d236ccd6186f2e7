/*
 * Translates between byte positions in a text and offsets in reader units, counting only from a
 * nearby checkpoint. Checkpoints hold bytes and units measured from the end of the text, nearest
 * the end first, so those behind a change stay valid as they are. Build sets them up; after each
 * change Apply recounts the widened stretch and shifts the checkpoints ahead of it. Apply needs
 * the text as it is after the change and the map as it was before.
 */
#include "model/ReaderOffsetMap.h"

#include "model/ReaderText.h"
#include "model/ReaderUnitCount.h"
#include "platform/text/ByteRules.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsCutAt(const CEditText& text, std::size_t nPos) {
    return nPos == 0 || nPos >= text.Length() ||
           wirelet::IsUnitCut(text.ByteAt(nPos - 1), text.ByteAt(nPos));
}

// True when what follows bytes cannot change how they read: they end with a
// character other than a CR, complete whatever comes next.
bool EndsCharacter(std::string_view bytes) {
    if (bytes.empty())
        return true;
    const auto last = static_cast<unsigned char>(bytes.back());
    if (last < 0x80)
        return last != '\r';
    // Steps back to the last character's first byte, at most four bytes. E2 82 AC passes, as the
    // sequence read there is 3 bytes long and reaches the end; E2 82 fails, since a following byte
    // could still complete it.
    for (std::size_t n = 2; n <= std::min<std::size_t>(4, bytes.size()); ++n) {
        if (!wirelet::IsContinuationByte(bytes[bytes.size() - n])) {
            char32_t cp = 0;
            return wirelet::Utf8Sequence(bytes.substr(bytes.size() - n), cp) == n;
        }
    }
    return false;
}

// True when a character starts at ch whatever comes before it.
bool StartsCharacter(char ch) {
    // An LF is refused because a CR before it would make the two one unit.
    return !wirelet::IsContinuationByte(ch) && ch != '\n';
}

// The changed stretch [nFrom, nNewTo) of the text as it is now, widened to
// clean cuts on both sides, where the bytes around it are the same before
// and after the change.
struct Widened {
    std::size_t nFrom = 0;
    std::size_t nNewTo = 0;
};

// The first step outwards is unconditional, so that the cut test reads only bytes the change left
// alone: for nFrom 10, position 9 is judged by bytes 8 and 9. Testing position 10 itself would
// involve a byte that may differ before and after.
Widened WidenToCuts(const CEditText& text, const CEditText::Change& change) {
    Widened widened{change.nFrom, change.nNewTo};
    if (widened.nFrom > 0) {
        --widened.nFrom;
        while (widened.nFrom > 0 && !IsCutAt(text, widened.nFrom))
            --widened.nFrom;
    }
    if (widened.nNewTo < text.Length()) {
        ++widened.nNewTo;
        while (widened.nNewTo < text.Length() && !IsCutAt(text, widened.nNewTo))
            ++widened.nNewTo;
    }
    return widened;
}

} // namespace

// Counts in pieces of at least m_nSpacing bytes, each stretched to the next cut so that no unit is
// split between two pieces. The piece ends go to pCuts with the units from nFrom up to them; nTo
// itself is not recorded. The spacing must be above zero for the loop to advance.
std::size_t CReaderOffsetMap::CountRange(const CEditText& text, std::size_t nFrom, std::size_t nTo,
                                         std::vector<Cut>* pCuts) const {
    std::size_t nUnits = 0;
    for (std::size_t nPos = nFrom; nPos < nTo;) {
        std::size_t nEnd = std::min(nTo, nPos + m_nSpacing);
        while (nEnd < nTo && !IsCutAt(text, nEnd))
            ++nEnd;
        nUnits += wirelet::CountTextReaderUnits(text, nPos, nEnd);
        if (pCuts && nEnd < nTo)
            pCuts->push_back({nEnd, nUnits});
        nPos = nEnd;
    }
    return nUnits;
}

// Walks the cuts backwards, because they run from the front while checkpoints run from the end.
// With length 100 and 90 units from nFrom to the end, a cut at byte 40 after 38 units becomes {60,
// 52}.
void CReaderOffsetMap::AddCheckpoints(std::size_t nLength, std::size_t nUnitsAtFrom,
                                      const std::vector<Cut>& cuts,
                                      std::vector<Checkpoint>& into) const {
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it)
        into.push_back({nLength - it->nPos, nUnitsAtFrom - it->nUnitsBefore});
}

void CReaderOffsetMap::Build(const CEditText& text) {
    std::vector<Cut> cuts;
    m_nUnits = CountRange(text, 0, text.Length(), &cuts);
    m_checkpoints.clear();
    AddCheckpoints(text.Length(), m_nUnits, cuts, m_checkpoints);
    m_bBuilt = true;
}

std::size_t CReaderOffsetMap::UnitsFromEnd(const CEditText& text, std::size_t nPos) const {
    const std::size_t nLength = text.Length();
    nPos = std::min(nPos, nLength);
    const std::size_t nDistance = nLength - nPos;
    // The nearest checkpoints at or before nPos and after it; the ends of
    // the text stand in where there is none.
    const auto it =
        std::lower_bound(m_checkpoints.begin(), m_checkpoints.end(), nDistance,
                         [](const Checkpoint& cp, std::size_t n) { return cp.nBytesFromEnd < n; });
    const Checkpoint before = it != m_checkpoints.end() ? *it : Checkpoint{nLength, m_nUnits};
    const Checkpoint after = it != m_checkpoints.begin() ? *std::prev(it) : Checkpoint{};
    // Counts from the closer side. For length 100 and nPos 30 the distance is 70; between
    // checkpoints at 60 and 90 the one at 60 is closer, so bytes 30 to 40 are counted and added to
    // its units.
    if (before.nBytesFromEnd - nDistance <= nDistance - after.nBytesFromEnd)
        return before.nUnitsFromEnd -
               CountRange(text, nLength - before.nBytesFromEnd, nPos, nullptr);
    return after.nUnitsFromEnd + CountRange(text, nPos, nLength - after.nBytesFromEnd, nullptr);
}

std::size_t CReaderOffsetMap::OffsetOf(const CEditText& text, std::size_t nPos) const {
    return m_nUnits - UnitsFromEnd(text, nPos);
}

std::size_t CReaderOffsetMap::PositionOf(const CEditText& text, std::size_t nOffset,
                                         std::size_t* pnInside) const {
    std::size_t nInside = 0;
    const std::size_t nLength = text.Length();
    // An offset past the end is taken as the end. The search below can go by units because both
    // checkpoint fields grow together.
    const std::size_t nUnitsFromEnd = m_nUnits - std::min(nOffset, m_nUnits);
    // From the nearest checkpoint at or before the offset, forward.
    const auto it =
        std::lower_bound(m_checkpoints.begin(), m_checkpoints.end(), nUnitsFromEnd,
                         [](const Checkpoint& cp, std::size_t n) { return cp.nUnitsFromEnd < n; });
    const Checkpoint from = it != m_checkpoints.end() ? *it : Checkpoint{nLength, m_nUnits};
    // The next checkpoint has fewer units to the end than the offset sought, so the position lies
    // before it and no bytes beyond it are needed.
    const std::size_t nLimit =
        it != m_checkpoints.begin() ? nLength - std::prev(it)->nBytesFromEnd : nLength;
    const std::size_t nStart = nLength - from.nBytesFromEnd;
    const std::size_t nPos =
        nStart + wirelet::BytesOfUnits(text.Bytes(nStart, nLimit),
                                       from.nUnitsFromEnd - nUnitsFromEnd, &nInside);
    if (pnInside)
        *pnInside = nInside;
    return nPos;
}

CReaderOffsetMap::UnitChange CReaderOffsetMap::Apply(const CEditText& text,
                                                     const CEditText::Change& change) {
    const std::size_t nNewLength = text.Length();
    // Replacing bytes 10 to 15 by two bytes gives nNewTo 12; a new length of 97 then means an old
    // length of 97 + 15 - 12 = 100.
    const std::size_t nOldLength = nNewLength + change.nOldTo - change.nNewTo;
    const auto [nFrom, nNewTo] = WidenToCuts(text, change);
    // The tail's bytes are unchanged, so this distance holds in the old and the new text, and
    // checkpoints at or within it stay untouched.
    const std::size_t nTail = nNewLength - nNewTo;

    // The old stretch's units, from the checkpoints that it left alone.
    const auto behind =
        std::upper_bound(m_checkpoints.begin(), m_checkpoints.end(), nTail,
                         [](std::size_t n, const Checkpoint& cp) { return n < cp.nBytesFromEnd; });
    const Checkpoint back = behind != m_checkpoints.begin() ? *std::prev(behind) : Checkpoint{};
    std::size_t nUnitsAtTo = 0;
    // Both branches give the units from nNewTo to the end; the first can subtract from m_nUnits
    // because that is still the old text's total.
    if (change.nOldTo == 0 && nNewTo - change.nNewTo < nTail - back.nBytesFromEnd) {
        // Text put in front: the old text's start is nearer.
        nUnitsAtTo = m_nUnits - CountRange(text, change.nNewTo, nNewTo, nullptr);
    } else {
        nUnitsAtTo =
            back.nUnitsFromEnd + CountRange(text, nNewTo, nNewLength - back.nBytesFromEnd, nullptr);
    }
    const std::size_t nFrontDistance = nOldLength - nFrom;
    // Checkpoints from behind up to front lie inside the old stretch and are dropped further down.
    const auto front =
        std::lower_bound(behind, m_checkpoints.end(), nFrontDistance,
                         [](const Checkpoint& cp, std::size_t n) { return cp.nBytesFromEnd < n; });
    const Checkpoint ahead =
        front != m_checkpoints.end() ? *front : Checkpoint{nOldLength, m_nUnits};
    // The bytes before nFrom are the same in both texts, so they can be counted in the new one
    // although the checkpoint's position comes from the old length.
    const std::size_t nUnitsAtFrom =
        ahead.nUnitsFromEnd - CountRange(text, nOldLength - ahead.nBytesFromEnd, nFrom, nullptr);
    const std::size_t nOldUnits = nUnitsAtFrom - nUnitsAtTo;

    std::vector<Cut> cuts;
    const std::size_t nNewUnits = CountRange(text, nFrom, nNewTo, &cuts);

    // In place: text put in front (a log's growth) only appends, however
    // many checkpoints the text has.
    std::vector<Checkpoint> added;
    AddCheckpoints(nNewLength, nUnitsAtTo + nNewUnits, cuts, added);
    // Must run before the erase, which invalidates front. Subtracting first cannot wrap, since
    // these distances are at least nFrontDistance: with nFrom 40 and the length going from 100 to
    // 105, distance 70 becomes 70 - 60 + 65 = 75.
    for (auto it = front; it != m_checkpoints.end(); ++it)
        *it = {it->nBytesFromEnd - nFrontDistance + (nNewLength - nFrom),
               it->nUnitsFromEnd - nOldUnits + nNewUnits};
    const auto at = m_checkpoints.erase(behind, front);
    m_checkpoints.insert(at, added.begin(), added.end());
    // Taken before m_nUnits changes, because nUnitsAtFrom is measured against the old total.
    const std::size_t nOffset = m_nUnits - nUnitsAtFrom;
    m_nUnits = m_nUnits - nOldUnits + nNewUnits;
    return Narrowed(text, change, nFrom, nNewTo, {nOffset, nOldUnits, nNewUnits});
}

CReaderOffsetMap::UnitChange CReaderOffsetMap::Narrowed(const CEditText& text,
                                                        const CEditText::Change& change,
                                                        std::size_t nFrom, std::size_t nNewTo,
                                                        UnitChange wide) const {
    // As narrow as the change itself was, where the bytes on either side of
    // it read the same before and after.
    const std::string before = text.Bytes(nFrom, change.nFrom);
    const std::size_t nBefore = EndsCharacter(before) ? wirelet::CountReaderUnits(before) : 0;
    const bool bAfter =
        change.nNewTo >= text.Length() || StartsCharacter(text.ByteAt(change.nNewTo));
    const std::size_t nAfter = bAfter ? CountRange(text, change.nNewTo, nNewTo, nullptr) : 0;
    // If the units to trim exceed either count, the subtractions below would wrap, so the wide
    // change is reported. Otherwise {8, 5, 7} with 2 units before and 1 after narrows to {10, 2,
    // 4}.
    if (nBefore + nAfter > std::min(wide.nRemoved, wide.nInserted))
        return wide;
    return {wide.nOffset + nBefore, wide.nRemoved - nBefore - nAfter,
            wide.nInserted - nBefore - nAfter};
}
