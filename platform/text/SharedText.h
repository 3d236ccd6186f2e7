#pragma once
// CSharedText: a read-only look at the contents a CString had when it was
// shared, kept in the string's own storage rather than copied. The string may
// go on growing at its front, move its storage or give it up: these contents
// stay readable, unchanged, for as long as this object lives.
//
// The contents are plain bytes and, in a string that holds them, records
// (Record.h): bytes shown as text that is made only where it is read. A text
// without records can be viewed as one run of bytes (View); any text can be
// read run by run (RunAt), character by character, or copied out in part.

#include "platform/text/ByteBuffer.h"
#include "platform/text/Record.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A record in a text, placed by what follows it to the text's end.
struct CAnchoredRecord {
    // Plain bytes and characters after the record's text.
    std::size_t nPlainAfter = 0;
    std::size_t nTextAfter = 0;
    CRecord record;
};
// A text's records, the one nearest the text's end first.
using CRecordTable = std::vector<CAnchoredRecord>;

class CSharedText {
public:
    // A stretch of the text: plain bytes, or (pRecord set) characters
    // [nRecordFrom, nRecordFrom + nLength) of a record's text. nStart is where
    // it starts in this text. Valid until the next change of any string.
    struct Run {
        std::size_t nStart = 0;
        std::size_t nLength = 0;
        std::string_view plain;
        const CRecord* pRecord = nullptr;
        std::size_t nRecordFrom = 0;
    };

    CSharedText() = default;
    // nLength plain bytes that end nEndFromBack bytes before buffer's end.
    CSharedText(CByteBuffer buffer, std::size_t nEndFromBack, std::size_t nLength)
        : m_buffer(std::move(buffer)), m_nEndFromBack(nEndFromBack), m_nPlain(nLength),
          m_nText(nLength), m_nLength(nLength) {}
    // The same plain bytes with the first nRecords records of pRecords among
    // them, nText characters in all.
    CSharedText(CByteBuffer buffer, std::size_t nEndFromBack, std::size_t nPlain,
                std::shared_ptr<const CRecordTable> pRecords, std::size_t nRecords,
                std::size_t nText);

    std::size_t Length() const { return m_nLength; }
    bool HasRecords() const { return m_nRecords > 0; }
    // The bytes of a text without records; valid until the next change of
    // any string (the storage may move).
    std::string_view View() const;

    // How many characters stand in front of older's text in this one, when
    // this text is older's with text put in front (in the same storage);
    // else -1. Both are whole texts, not parts.
    long long FrontSince(const CSharedText& older) const;
    // Another look at characters [nFrom, nTo) of this text, kept the same way.
    CSharedText Part(std::size_t nFrom, std::size_t nTo) const;
    // True when both look at the same contents in the same storage.
    bool IsSame(const CSharedText& other) const;

    // The run that holds nPos (below Length()).
    Run RunAt(std::size_t nPos) const;
    char CharAt(std::size_t nPos) const;
    // Appends characters [nFrom, nTo) to text.
    void AppendText(std::size_t nFrom, std::size_t nTo, std::string& text) const;

private:
    // True when this text has no plain bytes, or they end where other's do
    // in the same storage.
    bool PlainEndsWhere(const CSharedText& other) const;
    // Plain bytes [nFrom, nTo), counted from the plain bytes' start.
    std::string_view Plain(std::size_t nFrom, std::size_t nTo) const;
    // The run holding position nAt of the whole text (not only this part).
    Run WholeRunAt(std::size_t nAt) const;

    CByteBuffer m_buffer;
    std::size_t m_nEndFromBack = 0;
    std::size_t m_nPlain = 0;
    std::shared_ptr<const CRecordTable> m_pRecords;
    std::size_t m_nRecords = 0;
    // The whole text's length; this look is its characters [m_nSkip,
    // m_nSkip + m_nLength).
    std::size_t m_nText = 0;
    std::size_t m_nSkip = 0;
    std::size_t m_nLength = 0;
    // The record WholeRunAt found last (see there); a text is read by one
    // thread at a time.
    mutable std::size_t m_nRunHint = 0;
};
