#include "format/DumpMemoryCost.h"

#include "format/HexDumpText.h"

namespace {

constexpr std::uint64_t kBytesPerLine = hexdump::BYTES_PER_LINE;
// The longest line: a full one with the longest offset field.
constexpr std::uint64_t kLongestLine =
    hexdump::FULL_LINE_LENGTH + hexdump::MAX_OFFSET_DIGITS - hexdump::MIN_OFFSET_DIGITS;
// The header line, the short last line and what the box keeps for them.
constexpr std::uint64_t kPerRead = 256;

// What nPerLine bytes for each line come to per byte dumped, rounded up.
constexpr std::uint64_t PerByte(std::uint64_t nPerLine) {
    return (nPerLine + kBytesPerLine - 1) / kBytesPerLine;
}

} // namespace

DumpCost DumpMemoryCost(std::uint64_t nPerLine) {
    return {PerByte(kLongestLine + nPerLine), kPerRead, PerByte(kLongestLine)};
}
