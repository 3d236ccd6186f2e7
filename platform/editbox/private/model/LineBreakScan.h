#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// Finding the CR and LF bytes of a text 8 bytes at a time: dump lines are
// long, so most words of a log hold no line break, and the others name theirs
// in a mask. Whether a line starts after such a byte is the caller's to
// decide (a CR followed by an LF ends no line by itself).

#include "model/ByteMask.h"
#include "platform/text/ByteRules.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wirelet {

// Calls visit(nByte) for each CR or LF at positions [nFrom, nTo) of text,
// first to last.
template <typename Visit>
void ForEachBreakByte(std::string_view text, std::size_t nFrom, std::size_t nTo, Visit visit) {
    const char* const pText = text.data();
    std::size_t nPos = nFrom;
    for (; nPos + 8 <= nTo; nPos += 8) {
        std::uint64_t mask = BreakMask(WordAt(pText + nPos));
        while (mask) {
            visit(nPos + static_cast<std::size_t>(__builtin_ctzll(mask) / 8));
            mask &= mask - 1;
        }
    }
    for (; nPos < nTo; ++nPos) {
        if (IsLineBreakByte(pText[nPos]))
            visit(nPos);
    }
}

// The same, last to first.
template <typename Visit>
void ForEachBreakByteBackwards(std::string_view text, std::size_t nFrom, std::size_t nTo,
                               Visit visit) {
    const char* const pText = text.data();
    std::size_t nEnd = nTo;
    for (; nEnd >= nFrom + 8; nEnd -= 8) {
        std::uint64_t mask = BreakMask(WordAt(pText + nEnd - 8));
        while (mask) {
            const int nHigh = 63 - __builtin_clzll(mask);
            visit(nEnd - 8 + static_cast<std::size_t>(nHigh / 8));
            mask &= ~(std::uint64_t{0x80} << (nHigh / 8 * 8));
        }
    }
    while (nEnd > nFrom) {
        --nEnd;
        if (IsLineBreakByte(pText[nEnd]))
            visit(nEnd);
    }
}

} // namespace wirelet
