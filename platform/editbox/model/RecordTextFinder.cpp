/*
 * Finds a term in a record's shown text by scanning the record's bytes, building text only to
 * confirm a hit. CanFind picks the first and last usable needle characters that the format shows
 * only as themselves; Find scans for that pair and works back to where the match would start. Find
 * also returns nothing when CanFind fails, so ask CanFind first to tell that from no match.
 */
#include "model/RecordTextFinder.h"

#include "model/BytePairScan.h"

#include <algorithm>
#include <string>

namespace wirelet {
namespace {

char OtherCase(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// With case ignored, both cases must qualify, since either may stand in the record.
bool IsOwn(const CRecordFormat& format, const FindTerms& terms, char c) {
    return format.ShowsOnlyAsItself(c) &&
           (terms.bMatchCase || format.ShowsOnlyAsItself(OtherCase(c)));
}

bool SameText(std::string_view text, const FindTerms& terms) {
    if (terms.bMatchCase)
        return text == terms.needle;
    return std::equal(text.begin(), text.end(), terms.needle.begin(), terms.needle.end(),
                      [](char a, char b) { return a == b || a == OtherCase(b); });
}

} // namespace

bool CRecordTextFinder::CanFind(const CRecordFormat& format) {
    // The answer is remembered by the format's address, so searching many records of one format
    // works it out once.
    if (m_pFormat == &format)
        return m_own.has_value();
    m_pFormat = &format;
    m_own.reset();
    const std::string_view needle = m_terms.needle;
    for (std::size_t k = 0; k < needle.size(); ++k) {
        // The pair must lie on one line, where its distance is fixed. If all letters qualify,
        // "ab\ncd" gives 0 and 1; in "\ncd" the LF comes before the first pick and does not stop
        // the search.
        if (m_own && needle[k] == '\n')
            break;
        if (!IsOwn(format, m_terms, needle[k]))
            continue;
        if (!m_own)
            m_own = OwnChars{k, k};
        m_own->nLast = k;
    }
    return m_own.has_value();
}

std::optional<std::size_t> CRecordTextFinder::Find(const CRecord& record, std::size_t nFrom,
                                                   std::size_t nTo, std::size_t nLimit) {
    const CRecordFormat& format = record.Format();
    if (!CanFind(format))
        return std::nullopt;
    const FindTerms& terms = m_terms;
    const OwnChars& own = *m_own;
    const std::size_t nNeedle = terms.needle.size();
    nLimit = std::min(nLimit, record.TextLength());
    if (nFrom >= nTo || nLimit < nNeedle)
        return std::nullopt;
    // The last start that still fits: limit 100 and 5 characters give at most 96, so 95 is the
    // last start tried. The check above keeps the subtraction from wrapping.
    nTo = std::min(nTo, nLimit - nNeedle + 1);
    if (nFrom >= nTo)
        return std::nullopt;
    // The lines where the first own character of a match that starts in
    // [nFrom, nTo) shows, and their bytes.
    const std::size_t nLineBytes = format.LineBytes();
    const std::size_t nFirstOwn = nFrom + own.nFirst;
    const std::size_t nLastOwn = nTo - 1 + own.nFirst;
    const std::size_t nFirstLine = nFirstOwn < record.LineStart(1) ? 0 : record.LineOf(nFirstOwn);
    const std::size_t nEndLine = nLastOwn >= record.LineStart(record.LineCount() - 1)
                                     ? record.LineCount()
                                     : record.LineOf(nLastOwn) + 1;
    const std::size_t nFirstByte = nFirstLine * nLineBytes;
    const std::size_t nEndByte = std::min(record.Count(), nEndLine * nLineBytes);
    const std::string_view bytes(reinterpret_cast<const char*>(record.Bytes()) + nFirstByte,
                                 nEndByte - nFirstByte);
    const BytePair pair{terms.needle[own.nFirst], terms.needle[own.nLast], own.nLast - own.nFirst,
                        terms.bMatchCase};
    std::size_t nMatch = 0;
    std::string text;
    const auto accept = [&](std::size_t p) {
        const std::size_t nByte = nFirstByte + p;
        const std::size_t nLine = nByte / nLineBytes;
        const std::size_t i = nByte % nLineBytes;
        const std::size_t nBytes = std::min(nLineBytes, record.Count() - nLine * nLineBytes);
        // Rejects a pair that runs over the line's end: its bytes are neighbours in the record but
        // are shown on different lines.
        if (i + pair.nApart >= nBytes)
            return false;
        const std::size_t nOwnAt = record.LineStart(nLine) +
                                   format.OwnCharAt(record.From() + nLine * nLineBytes, nBytes, i);
        // Whole lines are scanned, so hits outside the range turn up too. The lower bound also
        // keeps the subtraction below from wrapping.
        if (nOwnAt < nFrom + own.nFirst || nOwnAt >= nTo + own.nFirst)
            return false;
        nMatch = nOwnAt - own.nFirst;
        text.clear();
        record.AppendText(nMatch, nMatch + nNeedle, text);
        return SameText(text, terms);
    };
    if (ScanBytePairs(bytes, pair, terms.bForward, accept))
        return nMatch;
    return std::nullopt;
}

} // namespace wirelet
