#include "bench/support/LogReader.h"

#include <array>

namespace {

constexpr std::string_view kDataHeader = " - Received Data From Connection: ";
constexpr std::string_view kDetected = " - New Connection Detected: ";
constexpr std::string_view kClosed = " - Connection Closed: ";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kLineBytes = 16;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits a text into its CR LF lines.
class CLines {
public:
    explicit CLines(std::string_view text) : m_text(text) {}

    // The next whole line, without its CR LF; false at the end or when the
    // rest is no whole line (then it counts as unreadable).
    bool Next(std::string_view& line) {
        const std::size_t end = m_text.find(kCrLf, m_pos);
        if (end == std::string_view::npos) {
            m_bTornEnd = m_pos < m_text.size();
            m_pos = m_text.size();
            return false;
        }
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + kCrLf.size();
        return true;
    }
    bool HasTornEnd() const { return m_bTornEnd; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_bTornEnd = false;
};

// Reads one dump line ("%04X: " offset, up to sixteen "%02X ", padding, ASCII
// column) whose offset must be nOffset; appends its bytes to *pBytes (when
// given) and returns their count, 0 when the line is no such line.
std::size_t ReadDumpLine(std::string_view line, std::size_t nOffset, std::string* pBytes) {
    const std::size_t colon = line.find(": ");
    if (colon < 4 || colon == std::string_view::npos)
        return 0;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        const int digit = HexDigit(line[i]);
        if (digit < 0)
            return 0;
        offset = offset * 16 + static_cast<std::size_t>(digit);
    }
    if (offset != nOffset)
        return 0;
    std::array<unsigned char, kLineBytes> bytes{};
    std::size_t n = 0;
    std::size_t pos = colon + 2;
    while (n < kLineBytes && pos + 3 <= line.size() && line[pos + 2] == ' ') {
        const int high = HexDigit(line[pos]);
        const int low = HexDigit(line[pos + 1]);
        if (high < 0 || low < 0)
            break;
        bytes[n++] = static_cast<unsigned char>(high * 16 + low);
        pos += 3;
    }
    const std::size_t padding = 5 * (18 - n);
    if (n == 0 || line.size() != pos + padding + n ||
        line.substr(pos, padding).find_first_not_of(' ') != std::string_view::npos)
        return 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char shown = bytes[i] >= 0x20 && bytes[i] <= 0x7E ? bytes[i] : '.';
        if (static_cast<unsigned char>(line[pos + padding + i]) != shown)
            return 0;
    }
    if (pBytes)
        pBytes->append(reinterpret_cast<const char*>(bytes.data()), n);
    return n;
}

// After a data header: the empty line, the dump lines and the closing empty
// line. Returns false at the first line that does not fit.
bool ReadDump(CLines& lines, CLogEntry& entry, bool bKeepBytes, std::size_t& nBytes) {
    std::string_view line;
    if (!lines.Next(line) || !line.empty())
        return false;
    nBytes = 0;
    while (lines.Next(line)) {
        if (line.empty())
            return true;
        const std::size_t n = ReadDumpLine(line, nBytes, bKeepBytes ? &entry.bytes : nullptr);
        if (n == 0)
            return false;
        nBytes += n;
    }
    return false;
}

} // namespace

CLogReading ReadLog(std::string_view text, bool bKeepBytes) {
    CLogReading reading;
    CLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        CLogEntry entry;
        std::size_t at = std::string_view::npos;
        // The server's closed line is followed by an empty line.
        if (line.empty())
            continue;
        if (!line.starts_with("Time:")) {
            ++reading.nUnreadable;
            continue;
        }
        if ((at = line.find(kDataHeader)) != std::string_view::npos) {
            entry.kind = CLogEntry::Kind::Data;
            entry.name = line.substr(at + kDataHeader.size());
            std::size_t nBytes = 0;
            if (!ReadDump(lines, entry, bKeepBytes, nBytes)) {
                ++reading.nUnreadable;
                continue;
            }
            reading.nDataBytes += nBytes;
        } else if ((at = line.find(kDetected)) != std::string_view::npos) {
            entry.kind = CLogEntry::Kind::Detected;
            entry.name = line.substr(at + kDetected.size());
        } else if ((at = line.find(kClosed)) != std::string_view::npos) {
            entry.kind = CLogEntry::Kind::Closed;
            entry.name = line.substr(at + kClosed.size());
        }
        reading.entries.push_back(std::move(entry));
    }
    if (lines.HasTornEnd())
        ++reading.nUnreadable;
    return reading;
}

std::size_t ShownLength(std::string_view text) {
    std::size_t nBreaks = 0;
    for (std::size_t at = text.find(kCrLf); at != std::string_view::npos;
         at = text.find(kCrLf, at + kCrLf.size()))
        ++nBreaks;
    return text.size() - nBreaks;
}

bool NewestLineIsClose(std::string_view text) {
    return text.substr(0, text.find(kCrLf)).find(kClosed) != std::string_view::npos;
}
