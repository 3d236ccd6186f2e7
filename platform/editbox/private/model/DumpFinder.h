#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Finding a byte sequence among the received bytes that a text's hex dump
// shows: the bytes of consecutive dump lines of one read are taken as one
// sequence, across their line breaks, whatever their offsets, padding and
// ASCII columns. A read's dump ends where its lines stop following on from
// one another (a line of fewer than 16 bytes, a line that is not a dump
// line, a line whose offset is not 16 past the one before), so bytes are
// never matched across two reads, nor in text that is not a dump.

#include "model/TextClip.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace wirelet {

// A match, from the hex pair of its first byte to the end of the hex pair
// of its last.
struct DumpMatch {
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
};

// The first (forward) or last (backward) match in clip whose first byte's
// hex pair starts in [nFrom, nTo); it may end past nTo.
std::optional<DumpMatch> FindInDumps(const CTextClip& clip, std::size_t nFrom, std::size_t nTo,
                                     std::string_view bytes, bool bForward);

} // namespace wirelet
