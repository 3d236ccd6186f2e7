#pragma once
// CRecord: whole lines of a record (see RecordFormat.h): its bytes [From(),
// From() + Count()), From() the first byte of a line, with the format that
// makes their text. The bytes are shared by every copy and never change. The
// text is made only for the part that is read; its length, its lines and the
// line of any position follow from the format's arithmetic.

#include "platform/text/ByteBuffer.h"
#include "platform/text/RecordFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CRecord {
public:
    // The record of the first nCount bytes of block, which nobody writes
    // again, in format (which outlives every record of it).
    CRecord(const CRecordFormat& format, CByteBuffer block, std::size_t nCount)
        : CRecord(format, std::move(block), 0, nCount) {}
    // The same for the nCount bytes of block from nAt on.
    CRecord(const CRecordFormat& format, CByteBuffer block, std::size_t nAt, std::size_t nCount);
    CRecord(const CRecord& other);
    CRecord& operator=(const CRecord& other);
    CRecord(CRecord&&) noexcept = default;
    CRecord& operator=(CRecord&&) noexcept = default;

    const CRecordFormat& Format() const { return *m_pFormat; }
    std::uint64_t From() const { return m_nFrom; }
    std::size_t Count() const { return m_nCount; }
    // The bytes [From(), From() + Count()).
    const unsigned char* Bytes() const {
        return reinterpret_cast<const unsigned char*>(m_block.Data()) + m_nAt + m_nFrom;
    }
    std::size_t TextLength() const { return m_nText; }

    std::size_t LineCount() const;
    // Where line nLine (from 0) starts in this text; LineStart(LineCount())
    // is the text's length.
    std::size_t LineStart(std::size_t nLine) const;
    // The line that holds text position nPos (below TextLength()).
    std::size_t LineOf(std::size_t nPos) const;
    // The line starts in (nFrom, nTo] of this text, TextLength() counted as
    // one: each is the line break (CR LF) that ends just before it.
    std::size_t LineStartsIn(std::size_t nFrom, std::size_t nTo) const;
    // Lines [nFirst, nEnd) of this, as a record of their own.
    CRecord Lines(std::size_t nFirst, std::size_t nEnd) const;

    // Appends characters [nFrom, nTo) of this text to text.
    void AppendText(std::size_t nFrom, std::size_t nTo, std::string& text) const;
    char CharAt(std::size_t nPos) const;

    // True when both are the same lines of the same bytes.
    bool IsSame(const CRecord& other) const {
        return m_block.IsSameBlock(other.m_block) && m_nAt == other.m_nAt &&
               m_nFrom == other.m_nFrom && m_nCount == other.m_nCount;
    }

private:
    CRecord(const CRecord& whole, std::uint64_t nFrom, std::size_t nCount);
    // The bytes of line nLine: where they start among Bytes(), and how many.
    std::size_t LineFirstByte(std::size_t nLine) const;
    std::size_t LineByteCount(std::size_t nLine) const;
    // Appends the text of lines [nFirst, nEnd) whole.
    void AppendLines(std::size_t nFirst, std::size_t nEnd, std::string& text) const;

    const CRecordFormat* m_pFormat;
    CByteBuffer m_block;
    // Where the record's byte 0 lies in the block.
    std::size_t m_nAt = 0;
    std::uint64_t m_nFrom = 0;
    std::size_t m_nCount = 0;
    std::size_t m_nText = 0;
};
