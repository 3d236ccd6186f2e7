/*
 * Searches for a needle in flat bytes or in a clip made of many parts, forward or backward. The
 * flat search lets ScanBytePairs propose places by the needle's first and last byte and compares
 * the whole needle only there. The clip search goes from part to part, searches each one where it
 * lies, and copies just the few bytes around a seam between two parts.
 */
#include "model/ByteFinder.h"

#include "model/BytePairScan.h"
#include "model/RecordTextFinder.h"

#include <algorithm>
#include <cstring>

namespace wirelet {
namespace {

// Folds ASCII letters only and ignores the locale; other bytes, such as those of a UTF-8 sequence,
// must match exactly.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFolded(const char* pBytes, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (Folded(pBytes[i]) != Folded(needle[i]))
            return false;
    return true;
}

// Reads needle.size() bytes at pBytes without a check; the scan proposes only places with that
// many bytes left.
bool MatchesAt(const char* pBytes, const FindTerms& terms) {
    return terms.bMatchCase ? std::memcmp(pBytes, terms.needle.data(), terms.needle.size()) == 0
                            : SameFolded(pBytes, terms.needle);
}

} // namespace

std::optional<std::size_t> FindInBytes(std::string_view bytes, const FindTerms& terms) {
    const std::size_t nNeedle = terms.needle.size();
    // An empty needle has no first or last byte, and nNeedle - 1 would wrap.
    if (nNeedle == 0 || bytes.size() < nNeedle)
        return std::nullopt;
    // For the needle "abc" the scan looks for 'a' with 'c' two bytes later. A needle of one byte
    // is its own last byte, at distance 0.
    const BytePair ends{terms.needle.front(), terms.needle.back(), nNeedle - 1, terms.bMatchCase};
    return ScanBytePairs(bytes, ends, terms.bForward,
                         [&](std::size_t p) { return MatchesAt(bytes.data() + p, terms); });
}

// The range [nFrom, nTo) limits where a match starts, not where it ends: a match may run past nTo.
// Forward gives the lowest such start, backward the highest.
std::optional<std::size_t> FindInClip(const CTextClip& clip, std::size_t nFrom, std::size_t nTo,
                                      const FindTerms& terms) {
    const std::size_t nNeedle = terms.needle.size();
    const std::size_t nLength = clip.Length();
    nTo = std::min(nTo, nLength);
    if (nNeedle == 0 || nFrom >= nTo)
        return std::nullopt;
    // A stretch of the clip: a record's lines that are searched among their
    // bytes, or a run of characters as they are kept or made.
    struct Part {
        std::size_t nStart = 0;
        std::size_t nEnd = 0;
        CSharedText::Run segment;
        CTextClip::Run run;
    };
    CRecordTextFinder records(terms);
    const auto partAt = [&](std::size_t nPos) {
        Part part;
        part.segment = clip.SegmentAt(nPos);
        if (part.segment.pRecord && records.CanFind(part.segment.pRecord->Format())) {
            part.nStart = part.segment.nStart;
            part.nEnd = part.segment.nStart + part.segment.nLength;
            return part;
        }
        // A null pRecord marks the part as a run of characters; inPart and endsInFeed choose their
        // way by it.
        part.segment.pRecord = nullptr;
        part.run = clip.RunAt(nPos);
        part.nStart = part.run.nStart;
        part.nEnd = part.run.nStart + part.run.bytes.size();
        return part;
    };
    // Within a part, the matches that lie wholly in it; across its end, the
    // few starts whose match runs into the next one, read as a copy.
    const auto inPart = [&](const Part& part, std::size_t nLo,
                            std::size_t nHi) -> std::optional<std::size_t> {
        if (const CRecord* pRecord = part.segment.pRecord) {
            // Converts between clip positions and record positions. If the segment starts at clip
            // position 500 and at 40 in its record, clip position 510 is 50 in the record, and a
            // hit at 60 there is 520 in the clip.
            const std::size_t nAt = part.segment.nRecordFrom;
            const auto hit = records.Find(*pRecord, nAt + (nLo - part.nStart),
                                          nAt + (nHi - part.nStart), nAt + part.segment.nLength);
            if (hit)
                return part.nStart + (*hit - nAt);
            return std::nullopt;
        }
        // Lets the last allowed start see its whole needle: with nHi 10 and a needle of 3, bytes
        // up to 12 are included and the last start is 9.
        const std::size_t nEnd = std::min(part.nEnd, nHi + nNeedle - 1);
        if (const auto hit =
                FindInBytes(part.run.bytes.substr(nLo - part.nStart, nEnd - nLo), terms))
            return nLo + *hit;
        return std::nullopt;
    };
    // A match that runs past a line feed holds it: a needle without one
    // never runs on from a part that ends in one (a record's lines end in
    // CR LF, and so do the log's other lines).
    const bool bNeedleHasFeed = terms.needle.find('\n') != std::string_view::npos;
    const auto endsInFeed = [&](const Part& part) {
        if (const CRecord* pRecord = part.segment.pRecord) {
            // A segment may stop in the middle of a line, so its end counts only at the end of the
            // record's text or where the next line starts.
            const std::size_t nEnd = part.segment.nRecordFrom + part.segment.nLength;
            return nEnd == pRecord->TextLength() ||
                   nEnd == pRecord->LineStart(pRecord->LineOf(nEnd - 1) + 1);
        }
        return !part.run.bytes.empty() && part.run.bytes.back() == '\n' &&
               part.nEnd == part.run.nStart + part.run.bytes.size();
    };
    const auto acrossSeam = [&](const Part& part, std::size_t nLo,
                                std::size_t nHi) -> std::optional<std::size_t> {
        if (part.nEnd >= nLength || nNeedle < 2 || (!bNeedleHasFeed && endsInFeed(part)))
            return std::nullopt;
        // With a part ending at 100 and a needle of 4, the starts 97 to 99 cross the seam, and
        // bytes 97 to 102 are copied. The inner min keeps the subtraction from wrapping below 0.
        const std::size_t nSeamFrom = std::max(nLo, part.nEnd - std::min(part.nEnd, nNeedle - 1));
        if (nSeamFrom >= nHi)
            return std::nullopt;
        const std::string seam = clip.Bytes(nSeamFrom, std::min(nLength, part.nEnd + nNeedle - 1));
        const std::size_t nStarts = std::min(nHi, part.nEnd) - nSeamFrom;
        // Cuts the copy so that no start at or past nHi can match: in the same example, nHi 99
        // leaves two starts and a view of five bytes.
        const std::string_view view(seam.data(), std::min(seam.size(), nStarts + nNeedle - 1));
        if (const auto hit = FindInBytes(view, terms))
            return nSeamFrom + *hit;
        return std::nullopt;
    };
    // Starts that cross the seam lie behind those wholly inside the part, so going forward the
    // part is searched first and the seam second. The backward loop needs the opposite order to
    // find the highest start first.
    if (terms.bForward) {
        for (std::size_t nPos = nFrom; nPos < nTo;) {
            const Part part = partAt(nPos);
            const std::size_t nHi = std::min(nTo, part.nEnd);
            if (const auto hit = inPart(part, nPos, nHi))
                return hit;
            if (const auto hit = acrossSeam(part, nPos, nHi))
                return hit;
            nPos = nHi;
        }
        return std::nullopt;
    }
    for (std::size_t nHi = nTo; nHi > nFrom;) {
        // nHi is exclusive, so the part to search next is the one that holds nHi - 1.
        const Part part = partAt(nHi - 1);
        const std::size_t nLo = std::max(nFrom, part.nStart);
        if (const auto hit = acrossSeam(part, nLo, nHi))
            return hit;
        if (const auto hit = inPart(part, nLo, nHi))
            return hit;
        nHi = nLo;
    }
    return std::nullopt;
}

} // namespace wirelet
