/*
 * Turns a dump line back into bytes by deriving its layout from two facts, the place of the colon
 * and the line's length, and then checking the characters against that layout. The colon gives the
 * width of the offset; the length gives the byte count, since each further byte makes a line one
 * character shorter. Both are checked first, so the later loops can index the line without bounds
 * tests.
 */
#include "format/DumpLine.h"

#include "format/HexDumpText.h"

namespace {

using namespace hexdump;

constexpr std::size_t kMinOffsetDigits = MIN_OFFSET_DIGITS;
constexpr std::size_t kMaxOffsetDigits = MAX_OFFSET_DIGITS;
// The characters of a line besides its offset digits and its CR LF, less one
// for each of its bytes: ": ", and the hex fields and padding of an empty
// line, 5 * 18.
constexpr std::size_t kDumpLineBase = SHORT_LINE_BASE - 2 - MIN_OFFSET_DIGITS;

// The value of every upper-case hex digit, -1 for every other character.
constexpr std::array<signed char, 256> kHexDigits = [] {
    std::array<signed char, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[static_cast<std::size_t>(c)] =
            static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1);
    return digits;
}();

// The cast matters where char is signed: a byte from 0x80 up would otherwise become a negative
// index.
int HexDigit(char c) {
    return kHexDigits[static_cast<unsigned char>(c)];
}

// ReadDumpLine() passes at most eight digits, so the shifts push nothing out of the 32 bits.
std::optional<std::uint32_t> ReadOffset(std::string_view digits) {
    std::uint32_t nOffset = 0;
    for (const char c : digits) {
        const int nDigit = HexDigit(c);
        if (nDigit < 0)
            return std::nullopt;
        nOffset = nOffset << 4 | static_cast<std::uint32_t>(nDigit);
    }
    // The width must be the one the value calls for: 0010 passes, but 00010 does not, as 16 needs
    // just four digits.
    if (nOffset % BYTES_PER_LINE != 0 ||
        static_cast<std::size_t>(OffsetDigits(nOffset)) != digits.size())
        return std::nullopt;
    return nOffset;
}

} // namespace

std::optional<DumpLine> ReadDumpLine(std::string_view line) {
    const std::size_t nColon = line.substr(0, kMaxOffsetDigits + 1).find(':');
    if (nColon < kMinOffsetDigits || nColon > kMaxOffsetDigits || line.size() <= nColon + 1 ||
        line[nColon + 1] != ' ')
        return std::nullopt;
    // With a four-digit offset nFixed is 96: 80 characters mean 16 bytes and 95 mean 1, while 79
    // and 96 are refused.
    const std::size_t nFixed = nColon + kDumpLineBase;
    if (line.size() >= nFixed || line.size() + BYTES_PER_LINE < nFixed)
        return std::nullopt;
    DumpLine dump;
    dump.nBytes = nFixed - line.size();
    dump.nFirstPair = nColon + 2;
    const auto offset = ReadOffset(line.substr(0, nColon));
    if (!offset)
        return std::nullopt;
    dump.nOffset = *offset;
    const char* pField = line.data() + dump.nFirstPair;
    for (std::size_t i = 0; i < dump.nBytes; ++i, pField += 3) {
        const int nHigh = HexDigit(pField[0]);
        const int nLow = HexDigit(pField[1]);
        if (nHigh < 0 || nLow < 0 || pField[2] != ' ')
            return std::nullopt;
        dump.bytes[i] = static_cast<unsigned char>(nHigh << 4 | nLow);
    }
    // For three bytes after a four-digit offset, pField now stands at 15 and the ASCII column
    // starts 5 * 15 further on, at 90.
    const char* pAscii = pField + 5 * (18 - dump.nBytes);
    for (const char* p = pField; p < pAscii; ++p)
        if (*p != ' ')
            return std::nullopt;
    // A letter changed in the column alone makes the line fail, even though its hex pairs still
    // read.
    for (std::size_t i = 0; i < dump.nBytes; ++i)
        if (pAscii[i] != ASCII_COLUMN[dump.bytes[i]])
            return std::nullopt;
    return dump;
}
