#include "format/DumpFormat.h"

#include "format/DumpLine.h"
#include "format/HexDump.h"
#include "format/HexDumpText.h"

#include <algorithm>

namespace {

using namespace hexdump;

class CDumpFormat final : public CRecordFormat {
public:
    std::size_t LineBytes() const override { return BYTES_PER_LINE; }

    std::size_t TextLength(std::uint64_t nFrom, std::uint64_t nCount) const override {
        return DumpTextLength(nFrom, nCount);
    }

    void WriteText(const unsigned char* pBytes, std::uint64_t nFrom, std::size_t nCount,
                   char* pOut) const override {
        WriteDumpLines(pBytes, static_cast<std::uint32_t>(nFrom), nCount, pOut);
    }

    std::pair<std::size_t, std::size_t> ByteSpan(std::uint64_t nOffset,
                                                 std::size_t i) const override {
        // The offset field and ": ", then "XX " for each byte.
        const std::size_t nPair =
            static_cast<std::size_t>(OffsetDigits(static_cast<std::uint32_t>(nOffset))) + 2 + 3 * i;
        return {nPair, nPair + 2};
    }

    // The ASCII column shows the printable bytes as themselves; the offset
    // and the hex pairs are upper-case hex digits, and the rest is ": ",
    // spaces, the '.' of the other bytes and CR LF.
    bool ShowsOnlyAsItself(char c) const override {
        const bool bHexDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        return c > ' ' && c <= '~' && c != '.' && c != ':' && !bHexDigit;
    }

    std::size_t OwnCharAt(std::uint64_t nOffset, std::size_t nBytes, std::size_t i) const override {
        // The hex pairs and their fill take 5 * 18 - 2 * nBytes characters.
        return static_cast<std::size_t>(OffsetDigits(static_cast<std::uint32_t>(nOffset))) + 2 +
               5 * 18 - 2 * nBytes + i;
    }

    bool ReadLine(std::string_view text, Line& rLine) const override {
        const std::optional<DumpLine> line = ReadDumpLine(text);
        if (!line)
            return false;
        rLine.nOffset = line->nOffset;
        rLine.nBytes = line->nBytes;
        std::copy_n(line->bytes.begin(), line->nBytes, rLine.bytes.begin());
        return true;
    }
};

} // namespace

const CRecordFormat& DumpFormat() {
    static const CDumpFormat format;
    return format;
}
