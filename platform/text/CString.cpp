#include "platform/text/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

CString::CString(const char* psz) : CString(psz ? std::string_view(psz) : std::string_view()) {}

CString::CString(const char* pch, int nLength)
    : CString(std::string_view(pch, nLength > 0 ? static_cast<std::size_t>(nLength) : 0)) {}

CString::CString(std::string_view sv) {
    Append(sv);
}

CString::CString(const CString& other) {
    Append(other.View());
    TakeMark(other);
}

CString::CString(CString&& other) noexcept
    : m_buffer(std::move(other.m_buffer)), m_nBegin(other.m_nBegin), m_nLength(other.m_nLength),
      m_nMark(other.m_nMark), m_nFrontSinceMark(other.m_nFrontSinceMark) {
    other.m_nBegin = other.m_nLength = 0;
    other.DropMark();
}

CString& CString::operator=(const CString& other) {
    if (this != &other) {
        Empty();
        Append(other.View());
        TakeMark(other);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        m_buffer = std::move(other.m_buffer);
        m_nBegin = other.m_nBegin;
        m_nLength = other.m_nLength;
        TakeMark(other);
        other.m_nBegin = other.m_nLength = 0;
        other.DropMark();
    }
    return *this;
}

void CString::Empty() {
    DropMark();
    m_nLength = 0;
    m_nBegin = 0;
    if (m_buffer)
        Terminate();
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    // An argument may point into this string: the text is made in fresh
    // storage, and only then does this string take it over.
    CString formatted;
    char* p = formatted.GetBufferSetLength(length > 0 ? length : 0);
    if (length > 0)
        std::vsnprintf(p, static_cast<std::size_t>(length) + 1, pszFormat, args);
    va_end(args);
    *this = std::move(formatted);
}

char* CString::GetBufferSetLength(int nLength) {
    const std::size_t n = nLength > 0 ? static_cast<std::size_t>(nLength) : 0;
    DropMark();
    if (!m_buffer || n + 1 > m_buffer.Size())
        m_buffer = CByteBuffer(n + 1);
    m_nBegin = 0;
    m_nLength = n;
    Terminate();
    return m_buffer.Data();
}

void CString::Regrow(std::size_t nFront, std::size_t nBack) {
    CByteBuffer buffer(nFront + m_nLength + nBack + 1);
    if (m_nLength)
        std::memcpy(buffer.Data() + nFront, GetString(), m_nLength);
    m_buffer = std::move(buffer);
    m_nBegin = nFront;
    Terminate();
}

void CString::Truncate(int nNewLength) {
    const std::size_t n = nNewLength > 0 ? static_cast<std::size_t>(nNewLength) : 0;
    if (n >= m_nLength)
        return;
    DropMark();
    m_nLength = n;
    Terminate();
}

std::uint64_t CString::SetMark() {
    // One counter for all strings: a mark names one string's contents at one
    // moment and is never given out twice.
    static std::uint64_t s_nLastMark = 0;
    m_nMark = ++s_nLastMark;
    m_nFrontSinceMark = 0;
    return m_nMark;
}

void CString::Append(std::string_view text) {
    if (text.empty() && m_buffer)
        return;
    DropMark();
    const std::size_t back = m_buffer ? m_buffer.Size() - m_nBegin - m_nLength - 1 : 0;
    CString keep; // a copy of text that lies inside this string, kept past Regrow
    if (!m_buffer || text.size() > back) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        // An empty string gets exactly the room asked for; a growing one twice
        // what it then holds, so that repeated appends regrow rarely.
        Regrow(0, m_nLength ? m_nLength + text.size() : text.size());
    }
    std::memcpy(m_buffer.Data() + m_nBegin + m_nLength, text.data(), text.size());
    m_nLength += text.size();
    Terminate();
}

void CString::Insert0(std::string_view text) {
    if (text.empty())
        return;
    CString keep;
    if (!m_buffer || text.size() > m_nBegin) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        // Room in front for half as much again as the string holds (at least
        // twice the new text).
        const std::size_t nRoom = std::max(m_nLength / 2, 2 * text.size());
        if (!m_buffer) {
            Regrow(nRoom, 0);
        } else {
            const std::size_t nBefore = m_buffer.Size();
            m_buffer.GrowFront(nRoom - m_nBegin);
            m_nBegin += m_buffer.Size() - nBefore;
        }
    }
    if (m_nMark)
        m_nFrontSinceMark += text.size();
    m_nBegin -= text.size();
    m_nLength += text.size();
    std::memcpy(m_buffer.Data() + m_nBegin, text.data(), text.size());
}
