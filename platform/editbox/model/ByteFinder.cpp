#include "model/ByteFinder.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace wirelet {
namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFolded(const char* pBytes, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (Folded(pBytes[i]) != Folded(needle[i]))
            return false;
    return true;
}

bool MatchesAt(const char* pBytes, const FindTerms& terms) {
    return terms.bMatchCase ? std::memcmp(pBytes, terms.needle.data(), terms.needle.size()) == 0
                            : SameFolded(pBytes, terms.needle);
}

// The other case of an ASCII letter, or c itself.
char OtherCase(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Candidates are the places of the needle's first byte (in either case
// without match case), found by memchr; each is then compared whole.
std::optional<std::size_t> FindForward(std::string_view bytes, const FindTerms& terms) {
    const char* pBegin = bytes.data();
    const char* pLastStart = pBegin + (bytes.size() - terms.needle.size());
    const char first = terms.needle[0];
    const char other = terms.bMatchCase ? first : OtherCase(first);
    const auto next = [&](const char* p, char c) -> const char* {
        const auto* pHit = static_cast<const char*>(
            std::memchr(p, c, static_cast<std::size_t>(pLastStart - p) + 1));
        return pHit ? pHit : pLastStart + 1;
    };
    const char* pFirst = next(pBegin, first);
    const char* pOther = other == first ? pLastStart + 1 : next(pBegin, other);
    while (true) {
        const char* pCandidate = std::min(pFirst, pOther);
        if (pCandidate > pLastStart)
            return std::nullopt;
        if (MatchesAt(pCandidate, terms))
            return static_cast<std::size_t>(pCandidate - pBegin);
        if (pCandidate == pFirst)
            pFirst = pFirst == pLastStart ? pLastStart + 1 : next(pFirst + 1, first);
        if (pCandidate == pOther)
            pOther = pOther == pLastStart ? pLastStart + 1 : next(pOther + 1, other);
    }
}

std::optional<std::size_t> FindBackward(std::string_view bytes, const FindTerms& terms) {
    const char* pBegin = bytes.data();
    const char first = terms.needle[0];
    const char other = terms.bMatchCase ? first : OtherCase(first);
    // memrchr looks in [pBegin, pEnd); a miss is null.
    const auto previous = [&](const char* pEnd, char c) -> const char* {
        return pEnd == pBegin ? nullptr
                              : static_cast<const char*>(
                                    memrchr(pBegin, c, static_cast<std::size_t>(pEnd - pBegin)));
    };
    const char* pEnd = pBegin + (bytes.size() - terms.needle.size()) + 1;
    const char* pFirst = previous(pEnd, first);
    const char* pOther = other == first ? nullptr : previous(pEnd, other);
    while (pFirst || pOther) {
        const char* pCandidate = std::max(pFirst ? pFirst : pBegin, pOther ? pOther : pBegin);
        if (MatchesAt(pCandidate, terms))
            return static_cast<std::size_t>(pCandidate - pBegin);
        if (pCandidate == pFirst)
            pFirst = previous(pFirst, first);
        if (pCandidate == pOther)
            pOther = previous(pOther, other);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> FindInBytes(std::string_view bytes, const FindTerms& terms) {
    if (terms.needle.empty() || bytes.size() < terms.needle.size())
        return std::nullopt;
    if (terms.bForward && terms.bMatchCase) {
        const void* pHit =
            memmem(bytes.data(), bytes.size(), terms.needle.data(), terms.needle.size());
        if (!pHit)
            return std::nullopt;
        return static_cast<std::size_t>(static_cast<const char*>(pHit) - bytes.data());
    }
    return terms.bForward ? FindForward(bytes, terms) : FindBackward(bytes, terms);
}

std::optional<std::size_t> FindInClip(const CTextClip& clip, std::size_t nFrom, std::size_t nTo,
                                      const FindTerms& terms) {
    const std::size_t nNeedle = terms.needle.size();
    const std::size_t nLength = clip.Length();
    nTo = std::min(nTo, nLength);
    if (nNeedle == 0 || nFrom >= nTo)
        return std::nullopt;
    // Within a run, the matches that lie wholly in it; across its end, the
    // few starts whose match runs into the next one, read as a copy.
    const auto inRun = [&](const CTextClip::Run& run, std::size_t nLo,
                           std::size_t nHi) -> std::optional<std::size_t> {
        const std::size_t nRunEnd = run.nStart + run.bytes.size();
        const std::size_t nEnd = std::min(nRunEnd, nHi + nNeedle - 1);
        if (const auto hit = FindInBytes(run.bytes.substr(nLo - run.nStart, nEnd - nLo), terms))
            return nLo + *hit;
        return std::nullopt;
    };
    const auto acrossSeam = [&](const CTextClip::Run& run, std::size_t nLo,
                                std::size_t nHi) -> std::optional<std::size_t> {
        const std::size_t nRunEnd = run.nStart + run.bytes.size();
        if (nRunEnd >= nLength || nNeedle < 2)
            return std::nullopt;
        const std::size_t nSeamFrom = std::max(nLo, nRunEnd - std::min(nRunEnd, nNeedle - 1));
        if (nSeamFrom >= nHi)
            return std::nullopt;
        const std::string seam = clip.Bytes(nSeamFrom, std::min(nLength, nRunEnd + nNeedle - 1));
        const std::size_t nStarts = std::min(nHi, nRunEnd) - nSeamFrom;
        const std::string_view view(seam.data(), std::min(seam.size(), nStarts + nNeedle - 1));
        if (const auto hit = FindInBytes(view, terms))
            return nSeamFrom + *hit;
        return std::nullopt;
    };
    if (terms.bForward) {
        for (std::size_t nPos = nFrom; nPos < nTo;) {
            const CTextClip::Run run = clip.RunAt(nPos);
            const std::size_t nHi = std::min(nTo, run.nStart + run.bytes.size());
            if (const auto hit = inRun(run, nPos, nHi))
                return hit;
            if (const auto hit = acrossSeam(run, nPos, nHi))
                return hit;
            nPos = nHi;
        }
        return std::nullopt;
    }
    for (std::size_t nHi = nTo; nHi > nFrom;) {
        const CTextClip::Run run = clip.RunAt(nHi - 1);
        const std::size_t nLo = std::max(nFrom, run.nStart);
        if (const auto hit = acrossSeam(run, nLo, nHi))
            return hit;
        if (const auto hit = inRun(run, nLo, nHi))
            return hit;
        nHi = nLo;
    }
    return std::nullopt;
}

} // namespace wirelet
