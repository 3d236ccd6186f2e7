#include "format/HexDump.h"

#include "format/HexDumpPaths.h"
#include "format/HexDumpText.h"

namespace {

using namespace hexdump;

// Length of the dump of length bytes: 98 - n characters a line of n bytes, plus
// one character on every line for each digit its offset field has beyond four.
// Lines from index 16^(d-1) on have offsets of more than d digits.
std::size_t DumpLength(UINT length) {
    const std::size_t fullLines = length / BYTES_PER_LINE;
    const std::size_t rest = length % BYTES_PER_LINE;
    const std::size_t lines = fullLines + (rest ? 1 : 0);
    std::size_t total = fullLines * FULL_LINE_LENGTH + (rest ? SHORT_LINE_BASE - rest : 0);
    for (int digits = MIN_OFFSET_DIGITS; digits < MAX_OFFSET_DIGITS; ++digits) {
        const std::size_t firstWider = std::size_t{1} << (4 * (digits - 1));
        if (lines > firstWider)
            total += lines - firstWider;
    }
    return total;
}

FullLineWriter WriterOf(HexDumpPath path) {
    switch (path) {
    case HexDumpPath::Avx2:
        return WriteFullLinesAvx2;
    case HexDumpPath::Ssse3:
        return WriteFullLinesSsse3;
    case HexDumpPath::Portable:
        break;
    }
    return WriteFullLinesPortable;
}

} // namespace

bool IsHexDumpPathAvailable(HexDumpPath path) {
    switch (path) {
    case HexDumpPath::Avx2:
        return Avx2Available();
    case HexDumpPath::Ssse3:
        return Ssse3Available();
    case HexDumpPath::Portable:
        break;
    }
    return true;
}

const char* HexDumpPathName(HexDumpPath path) {
    switch (path) {
    case HexDumpPath::Avx2:
        return "Avx2";
    case HexDumpPath::Ssse3:
        return "Ssse3";
    case HexDumpPath::Portable:
        break;
    }
    return "Portable";
}

HexDumpPath SelectedHexDumpPath() {
    static const HexDumpPath selected = [] {
        for (const HexDumpPath path : HEX_DUMP_PATHS)
            if (IsHexDumpPathAvailable(path))
                return path;
        return HexDumpPath::Portable;
    }();
    return selected;
}

namespace {

void WriteDump(HexDumpPath path, const unsigned char* data, UINT length, CString& text) {
    if (!data || length == 0) {
        // Emptied, not freed: the connection's buffer is kept for its next read.
        text.Truncate(0);
        return;
    }
    const std::size_t size = DumpLength(length);
    char* p = text.GetBufferSetLength(size);

    // Full lines go to the path's writer in runs of one offset width each.
    const FullLineWriter writeFullLines = WriterOf(path);
    const std::size_t fullLines = length / BYTES_PER_LINE;
    std::size_t line = 0;
    for (int digits = MIN_OFFSET_DIGITS; line < fullLines; ++digits) {
        const std::size_t firstWider = std::size_t{1} << (4 * (digits - 1));
        const std::size_t end = fullLines < firstWider ? fullLines : firstWider;
        p = writeFullLines(p, data + line * BYTES_PER_LINE,
                           static_cast<std::uint32_t>(line * BYTES_PER_LINE), end - line, digits);
        line = end;
    }
    if (const std::size_t rest = length % BYTES_PER_LINE)
        WriteLine(p, data + line * BYTES_PER_LINE,
                  static_cast<std::uint32_t>(line * BYTES_PER_LINE), rest);
}

} // namespace

CString HexDumpWith(HexDumpPath path, const unsigned char* data, UINT length) {
    CString text;
    WriteDump(path, data, length, text);
    return text;
}

CString HexDump(const unsigned char* data, UINT length) {
    return HexDumpWith(SelectedHexDumpPath(), data, length);
}

void HexDumpInto(const unsigned char* data, UINT length, CString& strDump) {
    WriteDump(SelectedHexDumpPath(), data, length, strDump);
}
