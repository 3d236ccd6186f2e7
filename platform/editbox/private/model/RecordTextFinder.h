#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Finding text in a record's text without making the whole of it. When
// what is looked for holds characters that the record's format shows only
// for a byte of their own (RecordFormat.h), a match shows those bytes side
// by side in one line: the record's bytes are scanned for them, and the text
// is made only where they are, to compare the whole match. A gigabyte of
// received bytes is searched at the speed of its bytes, not of its dump.

#include "model/ByteFinder.h"
#include "platform/text/Record.h"

#include <cstddef>
#include <optional>

namespace wirelet {

// A search for terms in the texts of records, which learns once for each
// format which of the needle's characters it looks for among the bytes.
class CRecordTextFinder {
public:
    explicit CRecordTextFinder(const FindTerms& terms) : m_terms(terms) {}

    // True when records of format can be searched among their bytes.
    bool CanFind(const CRecordFormat& format);
    // The first (forward) or last match in record's text that starts in
    // [nFrom, nTo) and ends by nLimit, as a position of that text; the
    // record's format is one that CanFind took.
    std::optional<std::size_t> Find(const CRecord& record, std::size_t nFrom, std::size_t nTo,
                                    std::size_t nLimit);

private:
    // The needle's first character that stands only for its byte, and the
    // last one after it on the same line (no line break between them): both
    // show in one line, their bytes as far apart as they are.
    struct OwnChars {
        std::size_t nFirst = 0;
        std::size_t nLast = 0;
    };

    const FindTerms& m_terms;
    const CRecordFormat* m_pFormat = nullptr;
    std::optional<OwnChars> m_own;
};

} // namespace wirelet
