#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// A text held in runs: stretches of other texts in the text's order (an
// edit text's pieces, a clip's stretches), each with where it starts in the
// text. Copying characters out of such a text walks its runs here.

#include "platform/text/SharedText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace wirelet {

// A run's bytes and where they start in the text.
struct TextRun {
    std::size_t nStart = 0;
    std::string_view bytes;
};

// A run as characters [nFrom, nFrom + nLength) of a text it lies in.
struct TextSpan {
    std::size_t nStart = 0;
    const CSharedText* pSource = nullptr;
    std::size_t nFrom = 0;
    std::size_t nLength = 0;
};

// Characters [nFrom, nTo) of a text of nLength characters (nTo is cut to
// nLength): spanHolding(nFrom) gives the number of the run holding character
// nFrom, spanAt(i) run i of the nSpans there are.
template <typename SpanHolding, typename SpanAt>
std::string CopySpanText(std::size_t nFrom, std::size_t nTo, std::size_t nLength,
                         std::size_t nSpans, SpanHolding spanHolding, SpanAt spanAt) {
    std::string text;
    nTo = std::min(nTo, nLength);
    if (nFrom >= nTo)
        return text;
    text.reserve(nTo - nFrom);
    for (std::size_t i = spanHolding(nFrom); i < nSpans; ++i) {
        const TextSpan span = spanAt(i);
        if (span.nStart >= nTo)
            break;
        const std::size_t nStart = std::max(nFrom, span.nStart) - span.nStart;
        const std::size_t nEnd = std::min(nTo - span.nStart, span.nLength);
        span.pSource->AppendText(span.nFrom + nStart, span.nFrom + nEnd, text);
    }
    return text;
}

} // namespace wirelet
