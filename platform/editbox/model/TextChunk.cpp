/*
 * Holds a shared text with its line index, built once at construction.
 */
#include "model/TextChunk.h"

#include "platform/text/CString.h"

CTextChunk::CTextChunk(std::string_view bytes) : CTextChunk(CString(bytes).Share()) {}

CTextChunk::CTextChunk(CSharedText text) : m_text(std::move(text)) {
    m_index.Build(m_text);
    m_bEndsInCr = m_text.Length() > 0 && m_text.CharAt(m_text.Length() - 1) == '\r';
}

std::size_t CTextChunk::StartsUpTo(std::size_t nPos) const {
    const std::size_t nStarts = m_index.LineOf(nPos);
    // The index counts a line start after a closing CR; at the end it is left out.
    return m_bEndsInCr && nPos >= m_text.Length() ? nStarts - 1 : nStarts;
}
