/*
 * Turns a log's text back into bytes and hashes byte strings. BytesOfLog cuts the log into lines
 * and hands those below a header to AppendLineBytes, which decodes the pairs through HexValue.
 * HashBytes stands apart and can carry on from an earlier result.
 */
#include "tests/memory/DumpBytes.h"

#include <vector>

namespace {

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The bytes of one dump line ("XXXX: " then up to sixteen "XX " pairs), or
// nothing for any other line.
void AppendLineBytes(std::string_view line, std::string& into) {
    const std::size_t nColon = line.find(": ");
    if (nColon < 4 || nColon > 8 || nColon == std::string_view::npos)
        return;
    for (std::size_t i = 0; i < nColon; ++i)
        if (HexValue(line[i]) < 0)
            return;
    // On a short line the padding ends the loop; on a full one the count of 16 keeps the text
    // column out.
    for (std::size_t nAt = nColon + 2, n = 0; n < 16 && nAt + 2 < line.size(); ++n, nAt += 3) {
        const int nHigh = HexValue(line[nAt]);
        const int nLow = HexValue(line[nAt + 1]);
        if (nHigh < 0 || nLow < 0 || line[nAt + 2] != ' ')
            return;
        into.push_back(static_cast<char>(nHigh * 16 + nLow));
    }
}

} // namespace

std::string BytesOfLog(std::string_view log) {
    // Each header starts a block; the blocks stand newest first.
    std::vector<std::string> blocks;
    while (!log.empty()) {
        const std::size_t nEnd = log.find("\r\n");
        const std::string_view line = log.substr(0, nEnd);
        if (line.starts_with("Time:"))
            blocks.emplace_back();
        else if (!blocks.empty())
            AppendLineBytes(line, blocks.back());
        // Without a CR LF, npos + 2 would wrap to 1, so the whole rest is dropped instead.
        log.remove_prefix(nEnd == std::string_view::npos ? log.size() : nEnd + 2);
    }
    std::string bytes;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        bytes += *it;
    return bytes;
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash) {
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0x80 would otherwise flip the upper 56 bits too.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}
