#pragma once
// CString: an 8-bit string of bytes. No encoding conversion happens inside; text
// crosses into and out of widgets at the widget boundary only. It may hold zero
// bytes, and its C-string view is always zero-terminated.
//
// The string owns one buffer with free room at both ends, so that appending and
// putting text in front (the receive log grows at its top) both cost time in
// proportion to the new text, amortised, not to the whole string. A long
// string that runs out of room in front grows its buffer there without copying
// what it holds (see CByteBuffer), so no single call copies the whole of it.
//
// Share gives a reader the present contents without a copy (see CSharedText):
// the string stays free to put text in front of them, and copies its contents
// into storage of its own only before it would change a shared byte.
//
// A string may hold records (Record.h) among its bytes: bytes kept as they
// came, whose text is made only where it is read (the receive log keeps each
// read so, and shows it as a hex dump). Their text counts in the length like
// any other; readers that take the text whole (GetString, View, comparing)
// get it made once and kept until the string changes, while Share and
// InsertText0 pass records on as they are. Changing a string with records
// other than at its front makes it anew, its records kept as they are where
// the change does not reach into them, and the lines of a record that it
// does reach turned into plain bytes.

#include "platform/text/ByteBuffer.h"
#include "platform/text/Record.h"
#include "platform/text/SharedText.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CString {
public:
    // The most room a string adds in front of itself at once: half of what
    // it holds, up to this much (or twice the text being put there, when
    // that is more). A growth of a long string costs no copy (CByteBuffer),
    // so a bounded step keeps the address space that a growth takes small,
    // which is what a process under an address-space limit runs short of.
    static constexpr std::size_t kMostFrontGrowth = std::size_t{64} << 20;

    CString() = default;
    CString(const char* psz);
    CString(const char* pch, std::size_t nLength);
    explicit CString(std::string_view sv);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    ~CString() = default;

    // Replaces the contents with a printf-style formatted text; arguments may
    // point into this string itself.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // The length in bytes (with the text of its records): a size, since a
    // log may hold more than 2 GiB.
    std::size_t GetLength() const { return m_nLength + m_nRecordText; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();

    // Sets the length to nLength bytes and returns the storage, whose contents are
    // then unspecified: the caller fills exactly nLength bytes. The terminator is set.
    char* GetBufferSetLength(std::size_t nLength);

    // Cuts the contents to their first nNewLength bytes (no more than held).
    void Truncate(std::size_t nNewLength);

    // Puts text in front of the current contents.
    void Insert0(std::string_view text);
    // Puts a record in front of the current contents: its bytes shared, not
    // copied.
    void InsertRecord0(CRecord record);
    // Puts characters [nFrom, nTo) of text in front of the current contents:
    // plain bytes copied, the whole lines of records kept as records (a line
    // the range cuts becomes plain bytes).
    void InsertText0(const CSharedText& text, std::size_t nFrom, std::size_t nTo);
    // Makes sure nBytes and nRecords records can be put in front without
    // growing the storage: false, with the string as it was, when memory for
    // that runs out.
    bool ReserveFront(std::size_t nBytes, std::size_t nRecords = 0);
    bool HasRecords() const { return m_pRecords && !m_pRecords->empty(); }
    void Append(std::string_view text);
    // Replaces bytes [nFrom, nTo) with text, in place: the shorter side of the
    // contents moves, so a change near either end costs little however long
    // the string is.
    void Splice(std::size_t nFrom, std::size_t nTo, std::string_view text);

    // The present contents, for reading without a copy.
    CSharedText Share() const;
    // True when text is a look at exactly the present contents, in this
    // string's own storage.
    bool IsSharedAs(const CSharedText& text) const { return Share().IsSame(text); }

    const char* GetString() const;
    operator const char*() const { return GetString(); }
    std::string_view View() const { return {GetString(), GetLength()}; }

    CString& operator+=(const CString& rhs) {
        Append(rhs.View());
        return *this;
    }
    CString& operator+=(const char* psz) {
        Append(psz ? std::string_view(psz) : std::string_view());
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
    void Terminate() { m_buffer.Data()[m_nBegin + m_nLength] = '\0'; }
    // Makes room for nAdded more bytes in front of the contents: keeps what
    // is there when it is enough, else grows the buffer (see kMostFrontGrowth).
    void MakeFrontRoom(std::size_t nAdded);
    // Before writing bytes [nFrom, nTo) of the storage: a string whose storage
    // holds bytes a reader still looks at moves to storage of its own first.
    void PrepareWrite(std::size_t nFrom, std::size_t nTo) {
        if (m_buffer.IsFrozen(nFrom, nTo))
            Regrow(m_nBegin, m_buffer.Size() - m_nBegin - m_nLength - 1);
    }
    bool Holds(const char* p) const {
        return m_buffer && p >= m_buffer.Data() && p < m_buffer.Data() + m_buffer.Size();
    }
    // The plain bytes, in their order, records left out.
    std::string_view PlainView() const {
        return {m_buffer ? m_buffer.Data() + m_nBegin : "", m_nLength};
    }
    // Puts characters [nFrom, nTo) of record's text in front.
    void InsertRecordPart0(const CRecord& record, std::size_t nFrom, std::size_t nTo);
    // The records' table, this string's own, before changing its entries.
    CRecordTable& OwnRecords();
    // Replaces characters [nFrom, nTo) of a string with records with text.
    // Splice of a string without records.
    void SplicePlain(std::size_t nFrom, std::size_t nTo, std::string_view text);
    // Splice of a string with records, in place: the records it cuts keep
    // their untouched lines as records and turn the rest plain, the records
    // behind it stay as they are, and those in front move with the change.
    void SpliceWithRecords(std::size_t nFrom, std::size_t nTo, std::string_view text);

    CByteBuffer m_buffer;
    std::size_t m_nBegin = 0;
    // The plain bytes; records' text besides.
    std::size_t m_nLength = 0;
    // Null until the first record.
    std::shared_ptr<CRecordTable> m_pRecords;
    std::size_t m_nRecordText = 0;
    // The whole text of a string with records, made for the readers that take
    // it whole; dropped at every change.
    mutable std::shared_ptr<const std::string> m_pWhole;
};
