/*
 * Reads the text of a receive log back into the bytes that were sent. SentEntries takes lines off
 * the front of its view until it meets a sent header, then gathers the dump lines directly below
 * it into one entry. The views point into the caller's text; the entries own copies.
 */
#include "tests/ui/support/SentEntries.h"

#include "format/DumpLine.h"

#include <optional>

namespace {

constexpr std::string_view kSentHeader = " - Sent Data To Connection: ";

// The next line of text (without its CR LF), which is taken off it.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t nEnd = text.find("\r\n");
    const std::string_view line = text.substr(0, nEnd);
    // A last line without CR LF is taken whole; npos + 2 would wrap round to 1.
    text.remove_prefix(nEnd == std::string_view::npos ? text.size() : nEnd + 2);
    return line;
}

} // namespace

std::vector<SentEntry> SentEntries(std::string_view log) {
    std::vector<SentEntry> entries;
    while (!log.empty()) {
        const std::string_view line = TakeLine(log);
        const std::size_t nHeader = line.find(kSentHeader);
        if (line.rfind("Time:", 0) != 0 || nHeader == std::string_view::npos)
            continue;
        SentEntry entry{std::string(line.substr(nHeader + kSentHeader.size())), {}};
        for (;;) {
            // Reads ahead on a copy, so that the line which ends the dump stays in log and can be
            // the next header.
            std::string_view rest = log;
            const std::optional<DumpLine> dump = ReadDumpLine(TakeLine(rest));
            if (!dump)
                break;
            entry.bytes.append(reinterpret_cast<const char*>(dump->bytes.data()), dump->nBytes);
            log = rest;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
