#pragma once
// What the hex dump's writers share: the geometry of a line, the lookup tables,
// the offset field, the short last line and the signature of a full-line writer.
// Internal to format/ and its tests.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hexdump {

inline constexpr std::size_t BYTES_PER_LINE = 16;
inline constexpr std::size_t FULL_LINE_LENGTH = 82; // with a four-digit offset
inline constexpr std::size_t SHORT_LINE_BASE = 98;  // a line of n bytes is 98 - n long
inline constexpr std::size_t FULL_LINE_BODY = 76;   // after the offset field
inline constexpr int MIN_OFFSET_DIGITS = 4;
inline constexpr int MAX_OFFSET_DIGITS = 8;

inline constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Two upper-case hex digits of every byte value.
inline constexpr std::array<std::array<char, 2>, 256> HEX_PAIRS = [] {
    std::array<std::array<char, 2>, 256> table{};
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = {HEX_DIGITS[i >> 4], HEX_DIGITS[i & 15]};
    return table;
}();

// The same as 16-bit words, the two characters in memory order.
inline constexpr std::array<std::uint16_t, 256> HEX_PAIR_WORDS = [] {
    std::array<std::uint16_t, 256> table{};
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = std::bit_cast<std::uint16_t>(HEX_PAIRS[i]);
    return table;
}();

// "%02X " of every byte value, padded with a space to four characters so that a
// writer can store a whole entry and let the next one overwrite the padding.
inline constexpr std::array<std::array<char, 4>, 256> HEX_FIELDS = [] {
    std::array<std::array<char, 4>, 256> table{};
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = {HEX_DIGITS[i >> 4], HEX_DIGITS[i & 15], ' ', ' '};
    return table;
}();

// The ASCII column's character of every byte value.
inline constexpr std::array<char, 256> ASCII_COLUMN = [] {
    std::array<char, 256> table{};
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = i >= 0x20 && i <= 0x7E ? static_cast<char>(i) : '.';
    return table;
}();

// Number of hex digits shown for an offset: four, or more when it needs them.
inline int OffsetDigits(std::uint32_t offset) {
    int digits = MIN_OFFSET_DIGITS;
    while (digits < MAX_OFFSET_DIGITS && (offset >> (4 * digits)) != 0)
        ++digits;
    return digits;
}

// Writes the offset field (digits upper-case hex digits, ": ") at p and returns
// the position after it.
inline char* WriteOffsetField(char* p, std::uint32_t offset, int digits) {
    char* end = p + digits;
    char* q = end;
    for (; digits >= 2; digits -= 2, offset >>= 8) {
        q -= 2;
        std::memcpy(q, HEX_PAIRS[offset & 0xFF].data(), 2);
    }
    if (digits)
        *--q = HEX_DIGITS[offset & 15];
    end[0] = ':';
    end[1] = ' ';
    return end + 2;
}

// Writes the offset field of an offset below 0x10000 at p in one 8-byte store, of
// which the caller overwrites the last two bytes, and returns the position after it.
inline char* WriteShortOffsetField(char* p, std::uint32_t offset) {
    constexpr auto SEPARATOR = std::bit_cast<std::uint16_t>(std::array<char, 2>{':', ' '});
    const std::array<std::uint16_t, 4> field = {
        HEX_PAIR_WORDS[(offset >> 8) & 0xFF], HEX_PAIR_WORDS[offset & 0xFF], SEPARATOR, SEPARATOR};
    std::memcpy(p, field.data(), 8);
    return p + 6;
}

// Writes one line of n (1 to 16) bytes at offset and returns the position after it.
char* WriteLine(char* p, const unsigned char* src, std::uint32_t offset, std::size_t n);

// Writes count full lines of the 16 * count bytes at src, the first at offset,
// every offset field with digits digits; returns the position after the last line.
// A writer writes nothing outside the lines it writes.
using FullLineWriter = char* (*)(char* p, const unsigned char* src, std::uint32_t offset,
                                 std::size_t count, int digits);

char* WriteFullLinesPortable(char* p, const unsigned char* src, std::uint32_t offset,
                             std::size_t count, int digits);

// Whether WriteFullLinesSsse3 can run here.
bool Ssse3Available();
char* WriteFullLinesSsse3(char* p, const unsigned char* src, std::uint32_t offset,
                          std::size_t count, int digits);

// Whether WriteFullLinesAvx2 can run here (a processor with AVX2 has SSSE3 too).
bool Avx2Available();
char* WriteFullLinesAvx2(char* p, const unsigned char* src, std::uint32_t offset, std::size_t count,
                         int digits);

} // namespace hexdump
