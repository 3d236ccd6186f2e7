#pragma once
// Reads the receive log back from its text: the event lines and, for each
// block of received data (a header line, an empty line, the dump lines, an
// empty line), the bytes that its dump shows; empty lines between entries are
// passed over. Every dump line is checked whole: its offset continues the
// block, and its ASCII column agrees with its bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CLogEntry {
    enum class Kind { Data, Detected, Closed, Other };
    Kind kind = Kind::Other;
    std::string name;  // the peer that the line names
    std::string bytes; // Data: the bytes of the dump (when kept)
};

struct CLogReading {
    std::vector<CLogEntry> entries; // in the order of the log: newest first
    std::size_t nDataBytes = 0;     // bytes in all dumps
    std::size_t nUnreadable = 0;    // lines that fit no entry
};

// Reads a log text made of whole entries. bKeepBytes false counts the bytes
// of the dumps without keeping them.
CLogReading ReadLog(std::string_view text, bool bKeepBytes = true);

// The count of characters a text box shows for the text: every CR LF is one
// line break.
std::size_t ShownLength(std::string_view text);

// Whether the newest line of a log (its first) says that a connection closed.
bool NewestLineIsClose(std::string_view text);
