// The hex dump's writers that run on any processor: table lookups for the hex
// field and 64-bit words for the ASCII column.

#include "format/HexDumpText.h"

namespace hexdump {
namespace {

constexpr char SPACES[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Writes the ASCII column of the 8 bytes at src: each byte from 0x20 to 0x7E
// stays, every other becomes '.'. Works on all eight bytes in one 64-bit word;
// no addition carries from one byte into the next.
inline void WriteAscii8(char* p, const unsigned char* src) {
    constexpr std::uint64_t EACH = 0x0101010101010101;
    std::uint64_t bytes;
    std::memcpy(&bytes, src, 8);
    const std::uint64_t low7 = bytes & (0x7F * EACH);
    const std::uint64_t atLeast20 = low7 + 0x60 * EACH; // top bit: low 7 bits >= 0x20
    const std::uint64_t is7F = low7 + 0x01 * EACH;      // top bit: low 7 bits == 0x7F
    const std::uint64_t shown = atLeast20 & ~is7F & ~bytes & (0x80 * EACH);
    const std::uint64_t keep = (shown >> 7) * 0xFF;
    const std::uint64_t column = (bytes & keep) | ('.' * EACH & ~keep);
    std::memcpy(p, &column, 8);
}

} // namespace

char* WriteLine(char* p, const unsigned char* src, std::uint32_t offset, std::size_t n) {
    p = WriteOffsetField(p, offset, OffsetDigits(offset));
    for (std::size_t i = 0; i < n; ++i, p += 3)
        std::memcpy(p, HEX_FIELDS[src[i]].data(), 3);
    const std::size_t fill = 5 * (18 - n);
    std::memset(p, ' ', fill);
    p += fill;
    for (std::size_t i = 0; i < n; ++i)
        *p++ = ASCII_COLUMN[src[i]];
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

char* WriteFullLinesPortable(char* p, const unsigned char* src, std::uint32_t offset,
                             std::size_t count, int digits) {
    for (; count; --count, src += BYTES_PER_LINE, offset += BYTES_PER_LINE) {
        p = WriteOffsetField(p, offset, digits);
        // Each field is stored with one padding space that the next one overwrites;
        // the last padding lands on the first fill space.
        for (std::size_t i = 0; i < BYTES_PER_LINE; ++i)
            std::memcpy(p + 3 * i, HEX_FIELDS[src[i]].data(), 4);
        // Sixteen spaces: ten fill spaces, the rest overwritten by the ASCII column.
        std::memcpy(p + 48, SPACES, 16);
        WriteAscii8(p + 58, src);
        WriteAscii8(p + 66, src + 8);
        p[74] = '\r';
        p[75] = '\n';
        p += FULL_LINE_BODY;
    }
    return p;
}

} // namespace hexdump
