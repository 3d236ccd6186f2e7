#include "tests/memory/support/DumpBytes.h"

#include <algorithm>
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
void AddLineBytes(std::string_view line, LoggedBytes& into) {
    const std::size_t nColon = line.find(": ");
    if (nColon < 4 || nColon > 8 || nColon == std::string_view::npos)
        return;
    for (std::size_t i = 0; i < nColon; ++i)
        if (HexValue(line[i]) < 0)
            return;
    for (std::size_t nAt = nColon + 2, n = 0; n < 16 && nAt + 2 < line.size(); ++n, nAt += 3) {
        const int nHigh = HexValue(line[nAt]);
        const int nLow = HexValue(line[nAt + 1]);
        if (nHigh < 0 || nLow < 0 || line[nAt + 2] != ' ')
            return;
        const char chByte = static_cast<char>(nHigh * 16 + nLow);
        into.nHash = HashBytes({&chByte, 1}, into.nHash);
        ++into.nCount;
    }
}

// Adds the bytes of the dump lines of log (text), oldest block first.
void AddLogBytes(std::string_view log, LoggedBytes& bytes) {
    // Each header starts a block; the blocks stand newest first.
    std::vector<std::string_view> blocks;
    std::size_t nBlockAt = std::string_view::npos;
    for (std::size_t nAt = 0; nAt < log.size();) {
        const std::size_t nEnd = std::min(log.find("\r\n", nAt), log.size());
        if (log.substr(nAt, nEnd - nAt).starts_with("Time:")) {
            if (nBlockAt != std::string_view::npos)
                blocks.push_back(log.substr(nBlockAt, nAt - nBlockAt));
            nBlockAt = nAt;
        }
        nAt = nEnd + 2;
    }
    if (nBlockAt != std::string_view::npos)
        blocks.push_back(log.substr(nBlockAt));
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::string_view block = *it;
        while (!block.empty()) {
            const std::size_t nEnd = block.find("\r\n");
            AddLineBytes(block.substr(0, nEnd), bytes);
            block.remove_prefix(nEnd == std::string_view::npos ? block.size() : nEnd + 2);
        }
    }
}

} // namespace

LoggedBytes MeasureLog(std::string_view log) {
    LoggedBytes bytes;
    AddLogBytes(log, bytes);
    return bytes;
}

LoggedBytes MeasureLog(const CSharedText& log) {
    // The runs from the last: the oldest read first. Plain text holds the
    // headers and lines, and dump lines only where the user pasted some.
    LoggedBytes bytes;
    for (std::size_t nPos = log.Length(); nPos > 0;) {
        const CSharedText::Run run = log.RunAt(nPos - 1);
        if (run.pRecord) {
            const CRecord& record = *run.pRecord;
            const auto* pBytes = reinterpret_cast<const char*>(record.Bytes());
            bytes.nHash = HashBytes({pBytes, record.Count()}, bytes.nHash);
            bytes.nCount += record.Count();
        } else {
            AddLogBytes(run.plain, bytes);
        }
        nPos = run.nStart;
    }
    return bytes;
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash) {
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}
