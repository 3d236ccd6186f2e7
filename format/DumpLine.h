#pragma once
// Reading back a line of the receive log's hex dump: the offset of its first
// byte, then the bytes themselves, each shown as two upper-case hex digits
// and a space, padding, and an ASCII column, then CR LF:
//
//   0010: 61 62 63 <75 spaces>abc
//
// A line of n bytes (1 to 16) with a d-digit offset field holds d + 92 - n
// characters before its CR LF. The offset takes four digits, or as many more
// (up to eight) as it needs, and is a multiple of 16; the ASCII column shows
// 0x20 to 0x7E as themselves and every other byte as ".". A line that breaks
// any of this (one the user typed or changed, a header, an empty line) is not
// a dump line, so that only what was received is read as bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct DumpLine {
    std::uint32_t nOffset = 0;
    std::size_t nBytes = 0;
    // Where the hex pair of the first byte starts, from the line's start;
    // byte i's pair is 3 * i further on.
    std::size_t nFirstPair = 0;
    std::array<unsigned char, 16> bytes{};
};

// The dump line that line (without its CR LF) is, if it is one.
std::optional<DumpLine> ReadDumpLine(std::string_view line);
