/*
 * Makes hex dump text in two steps that must agree to the character: DumpTextLength() works out
 * the size from the line geometry, and WriteDumpLinesWith() fills a buffer of that size. Full
 * lines go to a writer picked by path, by default the one selected once for the process, and a
 * short last line goes to WriteLine(). Both steps can start in the middle of a dump, at offset
 * nFrom, which has to be a multiple of 16 because they divide it down to a line index.
 */
#include "format/HexDump.h"

#include "format/HexDumpPaths.h"
#include "format/HexDumpText.h"

#include <algorithm>

namespace {

using namespace hexdump;

// Does not ask whether the processor supports the path: a caller that names one itself has to
// consult IsHexDumpPathAvailable() first.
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
    // The first available entry wins, so the order of HEX_DUMP_PATHS is the order of preference.
    // The static is set once, on first use, and threads that arrive meanwhile wait for it.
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
    // The length is set before any character is written and nothing trims it afterwards, so the
    // writer has to produce exactly DumpTextLength() characters.
    WriteDumpLinesWith(path, data, 0, length, text.GetBufferSetLength(DumpTextLength(0, length)));
}

} // namespace

std::size_t DumpTextLength(std::uint64_t nFrom, std::uint64_t nCount) {
    // 98 - n characters a line of n bytes (82 for a full one), plus one on
    // every line for each digit its offset field has beyond four: lines from
    // index 16^(d-1) on have offsets of more than d digits.
    const std::uint64_t nFirst = nFrom / BYTES_PER_LINE;
    const std::uint64_t nFull = nCount / BYTES_PER_LINE;
    const std::uint64_t nRest = nCount % BYTES_PER_LINE;
    const std::uint64_t nEnd = nFirst + nFull + (nRest ? 1 : 0);
    // For 20 bytes from offset 0 there is one full line and one of 4 bytes: 82 + 94 = 176
    // characters.
    std::uint64_t nTotal = nFull * FULL_LINE_LENGTH + (nRest ? SHORT_LINE_BASE - nRest : 0);
    for (int digits = MIN_OFFSET_DIGITS; digits < MAX_OFFSET_DIGITS; ++digits) {
        const std::uint64_t nFirstWider = std::uint64_t{1} << (4 * (digits - 1));
        if (nEnd > nFirstWider)
            nTotal += nEnd - std::max(nFirstWider, nFirst);
    }
    return static_cast<std::size_t>(nTotal);
}

char* WriteDumpLinesWith(HexDumpPath path, const unsigned char* data, std::uint32_t nFrom,
                         std::size_t nCount, char* p) {
    // Full lines go to the path's writer in runs of one offset width each.
    const FullLineWriter writeFullLines = WriterOf(path);
    const std::size_t nFirst = nFrom / BYTES_PER_LINE;
    const std::size_t nFullEnd = nFirst + nCount / BYTES_PER_LINE;
    std::size_t line = nFirst;
    for (int digits = MIN_OFFSET_DIGITS; line < nFullEnd; ++digits) {
        const std::size_t firstWider = std::size_t{1} << (4 * (digits - 1));
        if (line >= firstWider)
            continue;
        const std::size_t end = std::min(nFullEnd, firstWider);
        p = writeFullLines(p, data + (line - nFirst) * BYTES_PER_LINE,
                           static_cast<std::uint32_t>(line * BYTES_PER_LINE), end - line, digits);
        line = end;
    }
    // Here line equals nFullEnd, even when there was no full line, so it is the index of the short
    // one.
    if (const std::size_t rest = nCount % BYTES_PER_LINE)
        p = WriteLine(p, data + (line - nFirst) * BYTES_PER_LINE,
                      static_cast<std::uint32_t>(line * BYTES_PER_LINE), rest);
    return p;
}

char* WriteDumpLines(const unsigned char* data, std::uint32_t nFrom, std::size_t nCount, char* p) {
    return WriteDumpLinesWith(SelectedHexDumpPath(), data, nFrom, nCount, p);
}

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
