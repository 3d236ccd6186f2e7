#pragma once
// CString: an 8-bit string of bytes. No encoding conversion happens inside; text
// crosses into and out of widgets at the widget boundary only. It may hold zero
// bytes, and its C-string view is always zero-terminated.
//
// The string owns one buffer with free room at both ends, so that appending and
// putting text in front (the receive log grows at its top) both cost time in
// proportion to the new text, amortised, not to the whole string.

#include <cstddef>
#include <memory>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* psz);
    CString(const char* pch, int nLength);
    explicit CString(std::string_view sv);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    ~CString() = default;

    // Replaces the contents with a printf-style formatted text.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    int GetLength() const { return static_cast<int>(m_nLength); }
    bool IsEmpty() const { return m_nLength == 0; }
    void Empty();

    // Sets the length to nLength bytes and returns the storage, whose contents are
    // then unspecified: the caller fills exactly nLength bytes. The terminator is set.
    char* GetBufferSetLength(int nLength);

    // Puts text in front of the current contents.
    void Insert0(std::string_view text);
    void Append(std::string_view text);

    const char* GetString() const { return m_pBuffer ? m_pBuffer.get() + m_nBegin : ""; }
    operator const char*() const { return GetString(); }
    std::string_view View() const { return {GetString(), m_nLength}; }

    CString& operator+=(const CString& rhs) {
        Append(rhs.View());
        return *this;
    }
    CString& operator+=(const char* psz) {
        Append(psz ? std::string_view(psz) : std::string_view());
        return *this;
    }
    CString& operator+=(char ch) {
        Append(std::string_view(&ch, 1));
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const char* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b) { return CString(a) + b; }

    friend bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }
    friend bool operator==(const CString& a, const char* b) {
        return a.View() == (b ? std::string_view(b) : std::string_view());
    }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }

private:
    // Moves the contents into a new buffer with at least the given free room in
    // front of them and behind them (the terminator not counted).
    void Regrow(std::size_t nFront, std::size_t nBack);
    void Terminate() { m_pBuffer[m_nBegin + m_nLength] = '\0'; }
    bool Holds(const char* p) const {
        return m_pBuffer && p >= m_pBuffer.get() && p < m_pBuffer.get() + m_nCapacity;
    }

    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nCapacity = 0;
    std::size_t m_nBegin = 0;
    std::size_t m_nLength = 0;
};
