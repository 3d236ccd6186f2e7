#include "model/TextChunk.h"

#include "model/ByteMask.h"
#include "platform/text/ByteRules.h"
#include "platform/text/CString.h"

#include <algorithm>
#include <cstdint>

CTextChunk::CTextChunk(std::string_view bytes) : m_text(CString(bytes).Share()) {
    FindStarts();
}

CTextChunk::CTextChunk(CSharedText text) : m_text(std::move(text)) {
    FindStarts();
}

std::size_t CTextChunk::StartsUpTo(std::size_t nPos) const {
    return static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), nPos) -
                                    m_starts.begin());
}

void CTextChunk::FindStarts() {
    // 8 bytes at a time: most words of a text hold no CR or LF, and the
    // others name theirs in a mask.
    const std::string_view bytes = View();
    const std::size_t nLength = bytes.size();
    // A CR at the very end is left to the text the chunk goes into, which
    // sees what follows it.
    const auto consider = [&](std::size_t nByte) {
        if (nByte + 1 < nLength ? wirelet::IsLineStart(bytes, nByte + 1) : bytes[nByte] == '\n')
            m_starts.push_back(nByte + 1);
    };
    std::size_t nPos = 0;
    for (; nPos + 8 <= nLength; nPos += 8) {
        const std::uint64_t word = wirelet::WordAt(bytes.data() + nPos);
        std::uint64_t mask = wirelet::ByteMask(word, '\n') | wirelet::ByteMask(word, '\r');
        while (mask) {
            const int nLow = __builtin_ctzll(mask);
            consider(nPos + static_cast<std::size_t>(nLow / 8));
            mask &= mask - 1;
        }
    }
    for (; nPos < nLength; ++nPos) {
        if (wirelet::IsLineBreakByte(bytes[nPos]))
            consider(nPos);
    }
}
