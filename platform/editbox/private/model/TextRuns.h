#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// A text held in runs: contiguous stretches of bytes in the text's order
// (an edit text's pieces, a clip's stretches), each with where it starts in
// the text. Copying bytes out of such a text walks its runs here.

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

// Bytes [nFrom, nTo) of a text of nLength bytes (nTo is cut to nLength):
// runHolding(nFrom) gives the number of the run holding byte nFrom, runAt(i)
// run i of the nRuns there are.
template <typename RunHolding, typename RunAt>
std::string CopyRunBytes(std::size_t nFrom, std::size_t nTo, std::size_t nLength, std::size_t nRuns,
                         RunHolding runHolding, RunAt runAt) {
    std::string bytes;
    nTo = std::min(nTo, nLength);
    if (nFrom >= nTo)
        return bytes;
    bytes.reserve(nTo - nFrom);
    for (std::size_t i = runHolding(nFrom); i < nRuns; ++i) {
        const TextRun run = runAt(i);
        if (run.nStart >= nTo)
            break;
        const std::size_t nStart = std::max(nFrom, run.nStart) - run.nStart;
        const std::size_t nEnd = std::min(nTo - run.nStart, run.bytes.size());
        bytes.append(run.bytes.substr(nStart, nEnd - nStart));
    }
    return bytes;
}

} // namespace wirelet
