#pragma once
// CRecordFormat: how a record reads as text. A record is bytes kept as they
// came (a read of a connection) and shown as lines of text that are made from
// them only where the text is read: each line shows up to LineBytes() bytes
// and ends in CR LF, and its text follows from its bytes and its offset (the
// place of its first byte in the record). The program supplies the format
// (the receive log's hex dump); the framework keeps records, counts and finds
// their lines by the format's arithmetic, and never learns what their text
// means.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

class CRecordFormat {
public:
    // The most bytes a line of any format shows.
    static constexpr std::size_t kMostLineBytes = 64;

    // A line of text read back into the bytes it shows.
    struct Line {
        std::uint64_t nOffset = 0;
        std::size_t nBytes = 0;
        std::array<unsigned char, kMostLineBytes> bytes{};
    };

    // Bytes a full line shows (at most kMostLineBytes).
    virtual std::size_t LineBytes() const = 0;
    // The length of the text of bytes [nFrom, nFrom + nCount) of a record,
    // nFrom the first byte of a line: the texts of their lines, each with its
    // CR LF.
    virtual std::size_t TextLength(std::uint64_t nFrom, std::uint64_t nCount) const = 0;
    // Writes that text, TextLength(nFrom, nCount) characters, at pOut; pBytes
    // are the nCount bytes.
    virtual void WriteText(const unsigned char* pBytes, std::uint64_t nFrom, std::size_t nCount,
                           char* pOut) const = 0;
    // Where byte i of the line at offset nOffset shows in the line's text,
    // [first, second) from the line's start.
    virtual std::pair<std::size_t, std::size_t> ByteSpan(std::uint64_t nOffset,
                                                         std::size_t i) const = 0;
    // True when character c stands in a record's text only for a byte c, at
    // OwnCharAt: a line shows such a character for each of its bytes that is
    // one, side by side in the bytes' order, and nowhere else. A search for
    // text holding one looks among the bytes first.
    virtual bool ShowsOnlyAsItself(char c) const = 0;
    // Where byte i of a line of nBytes bytes at offset nOffset shows as a
    // character of its own (see ShowsOnlyAsItself), from the line's start.
    virtual std::size_t OwnCharAt(std::uint64_t nOffset, std::size_t nBytes,
                                  std::size_t i) const = 0;
    // Reads text (one line, without its CR LF) back into rLine: true when it
    // is a line exactly as this format writes it.
    virtual bool ReadLine(std::string_view text, Line& rLine) const = 0;

protected:
    ~CRecordFormat() = default;
};
