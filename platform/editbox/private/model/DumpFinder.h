#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Finding a byte sequence among the bytes that a text's records show (see
// platform/text/RecordFormat.h: the receive log keeps each read as a record
// and shows it as a hex dump): the bytes of consecutive lines of one record
// are taken as one sequence, across their line breaks, whatever the text of
// their lines. A record's bytes are searched where they are kept; lines of
// plain text count when the format reads them back as its own lines (dump
// lines pasted, or those of a record the user edited around). A sequence
// ends where its lines stop following on from one another (a line of fewer
// than a full line's bytes, a line that is not the format's, a line whose
// offset does not follow the one before), so bytes are never matched across
// two records, nor in text that is not a record's.

#include "model/TextClip.h"
#include "platform/text/RecordFormat.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace wirelet {

// A match, from where its first byte shows to where its last ends.
struct DumpMatch {
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
};

// The first (forward) or last (backward) match in clip, read in format,
// whose first byte shows at a position in [nFrom, nTo); it may end past nTo.
std::optional<DumpMatch> FindInDumps(const CTextClip& clip, const CRecordFormat& format,
                                     std::size_t nFrom, std::size_t nTo, std::string_view bytes,
                                     bool bForward);

} // namespace wirelet
