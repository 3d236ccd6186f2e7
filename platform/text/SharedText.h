#pragma once
// CSharedText: a read-only look at the contents a CString had when it was
// shared, kept in the string's own storage rather than copied. The string may
// go on growing at its front, move its storage or give it up: these bytes stay
// readable, unchanged, for as long as this object lives.

#include "platform/text/ByteBuffer.h"

#include <cstddef>
#include <string_view>
#include <utility>

class CSharedText {
public:
    CSharedText() = default;
    CSharedText(CByteBuffer buffer, std::size_t nEndFromBack, std::size_t nLength)
        : m_buffer(std::move(buffer)), m_nEndFromBack(nEndFromBack), m_nLength(nLength) {}

    std::size_t Length() const { return m_nLength; }
    // Valid until the next change of any string: the storage may move.
    std::string_view View() const {
        if (!m_buffer)
            return {};
        return {m_buffer.Data() + m_buffer.Size() - m_nEndFromBack - m_nLength, m_nLength};
    }
    // How many bytes stand in front of older's text in this one, when this
    // text is older's with text put in front (in the same storage); else -1.
    long long FrontSince(const CSharedText& older) const {
        if (!m_buffer || !m_buffer.IsSameBlock(older.m_buffer) ||
            m_nEndFromBack != older.m_nEndFromBack || m_nLength < older.m_nLength)
            return -1;
        return static_cast<long long>(m_nLength - older.m_nLength);
    }
    // Another look at bytes [nFrom, nTo) of this text, kept the same way.
    CSharedText Part(std::size_t nFrom, std::size_t nTo) const {
        if (!m_buffer || nFrom >= nTo)
            return {};
        return {m_buffer.Share(), m_nEndFromBack + m_nLength - nTo, nTo - nFrom};
    }
    // True when this is a look at exactly those bytes, in place.
    bool IsAt(const char* pData, std::size_t nLength) const {
        return m_buffer && View().data() == pData && m_nLength == nLength;
    }

private:
    CByteBuffer m_buffer;
    std::size_t m_nEndFromBack = 0;
    std::size_t m_nLength = 0;
};
