#include "model/TextChunk.h"

#include "model/LineBreakScan.h"
#include "platform/text/ByteRules.h"
#include "platform/text/CString.h"

#include <algorithm>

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
    const std::string_view bytes = View();
    const std::size_t nLength = bytes.size();
    // A CR at the very end is left to the text the chunk goes into, which
    // sees what follows it.
    wirelet::ForEachBreakByte(bytes, 0, nLength, [&](std::size_t nByte) {
        if (nByte + 1 < nLength ? wirelet::IsLineStart(bytes, nByte + 1) : bytes[nByte] == '\n')
            m_starts.push_back(nByte + 1);
    });
}
