#include "platform/CString.h"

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
    : m_pBuffer(std::move(other.m_pBuffer)), m_nCapacity(other.m_nCapacity),
      m_nBegin(other.m_nBegin), m_nLength(other.m_nLength), m_nMark(other.m_nMark),
      m_nFrontSinceMark(other.m_nFrontSinceMark) {
    other.m_nCapacity = other.m_nBegin = other.m_nLength = 0;
    other.DropMark();
    other.StopMove();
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
        StopMove();
        other.StopMove();
        m_pBuffer = std::move(other.m_pBuffer);
        m_nCapacity = other.m_nCapacity;
        m_nBegin = other.m_nBegin;
        m_nLength = other.m_nLength;
        TakeMark(other);
        other.m_nCapacity = other.m_nBegin = other.m_nLength = 0;
        other.DropMark();
    }
    return *this;
}

void CString::Empty() {
    DropMark();
    StopMove();
    m_nLength = 0;
    m_nBegin = 0;
    if (m_pBuffer)
        Terminate();
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    char* p = GetBufferSetLength(length > 0 ? length : 0);
    if (length > 0)
        std::vsnprintf(p, static_cast<std::size_t>(length) + 1, pszFormat, args);
    va_end(args);
}

char* CString::GetBufferSetLength(int nLength) {
    const std::size_t n = nLength > 0 ? static_cast<std::size_t>(nLength) : 0;
    DropMark();
    StopMove();
    if (!m_pBuffer || n + 1 > m_nCapacity) {
        m_pBuffer.reset(new char[n + 1]);
        m_nCapacity = n + 1;
    }
    m_nBegin = 0;
    m_nLength = n;
    Terminate();
    return m_pBuffer.get();
}

void CString::Regrow(std::size_t nFront, std::size_t nBack) {
    StopMove();
    const std::size_t capacity = nFront + m_nLength + nBack + 1;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    if (m_nLength)
        std::memcpy(buffer.get() + nFront, GetString(), m_nLength);
    m_pBuffer = std::move(buffer);
    m_nCapacity = capacity;
    m_nBegin = nFront;
    Terminate();
}

void CString::Truncate(int nNewLength) {
    const std::size_t n = nNewLength > 0 ? static_cast<std::size_t>(nNewLength) : 0;
    if (n >= m_nLength)
        return;
    DropMark();
    // A move under way goes on: what it copied beyond the new end is unused.
    if (m_pNext)
        m_nMoved = std::min(m_nMoved, m_nBegin + n);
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
    if (text.empty() && m_pBuffer)
        return;
    DropMark();
    StopMove();
    const std::size_t back = m_pBuffer ? m_nCapacity - m_nBegin - m_nLength - 1 : 0;
    CString keep; // a copy of text that lies inside this string, kept past Regrow
    if (!m_pBuffer || text.size() > back) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        // An empty string gets exactly the room asked for; a growing one twice
        // what it then holds, so that repeated appends regrow rarely.
        Regrow(0, m_nLength ? m_nLength + text.size() : text.size());
    }
    std::memcpy(m_pBuffer.get() + m_nBegin + m_nLength, text.data(), text.size());
    m_nLength += text.size();
    Terminate();
}

void CString::Insert0(std::string_view text) {
    if (text.empty())
        return;
    CString keep;
    if (!m_pBuffer || text.size() > m_nBegin) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        FinishMove();
        // Room in front for half as much again as the string holds (at least
        // twice the new text).
        if (!m_pBuffer || text.size() > m_nBegin)
            Regrow(std::max(m_nLength / 2, 2 * text.size()), 0);
    }
    if (m_nMark)
        m_nFrontSinceMark += text.size();
    m_nBegin -= text.size();
    m_nLength += text.size();
    std::memcpy(m_pBuffer.get() + m_nBegin, text.data(), text.size());
    MoveAhead(text.size());
}

namespace {

// Strings shorter than this regrow at once; copying them costs little.
constexpr std::size_t kMoveFrom = 64 * 1024;
// Bytes moved for every byte put in front. A move starts when the room in
// front is below an eighth of the contents and leaves half the contents as
// room; at ten bytes per byte it is done before that eighth is used up.
constexpr std::size_t kMovePerByte = 10;

} // namespace

void CString::MoveAhead(std::size_t nAdded) {
    if (!m_pNext) {
        if (m_nLength < kMoveFrom || m_nBegin >= m_nLength / 8)
            return;
        const std::size_t nFront = m_nLength / 2;
        m_nNextShift = nFront - m_nBegin;
        m_nNextCapacity = m_nCapacity + m_nNextShift;
        m_pNext.reset(new char[m_nNextCapacity]);
        m_nMoved = m_nBegin + m_nLength;
    }
    const std::size_t n = std::min(m_nMoved - m_nBegin, kMovePerByte * nAdded);
    m_nMoved -= n;
    std::memcpy(m_pNext.get() + m_nMoved + m_nNextShift, m_pBuffer.get() + m_nMoved, n);
    if (m_nMoved == m_nBegin)
        SwitchToNext();
}

void CString::FinishMove() {
    if (!m_pNext)
        return;
    std::memcpy(m_pNext.get() + m_nBegin + m_nNextShift, m_pBuffer.get() + m_nBegin,
                m_nMoved - m_nBegin);
    SwitchToNext();
}

void CString::SwitchToNext() {
    m_pBuffer = std::move(m_pNext);
    m_nCapacity = m_nNextCapacity;
    m_nBegin += m_nNextShift;
    m_nNextCapacity = m_nNextShift = m_nMoved = 0;
    Terminate();
}
