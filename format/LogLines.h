#pragma once
// The lines of the receive log and the rule by which the log grows: newest text
// first. Every line format takes the time stamp as its first argument and ends in
// CR LF; all but the server data header then take a peer name, which the server
// data header takes as its two parts, address text and port.

#include "platform/text/CString.h"

#include <cstddef>
#include <string_view>

// A connection opened from this side (client mode).
inline constexpr char FMT_ESTABLISHED_LINE[] = "Time:%s - New Connection Established: %s\r\n";
// A peer accepted by the listener (server mode).
inline constexpr char FMT_DETECTED_LINE[] = "Time:%s - New Connection Detected: %s\r\n";
// The other end closed its connection.
inline constexpr char FMT_CLOSED_LINE[] = "Time:%s - Connection Closed: %s\r\n";
// Header above the dump of bytes received on the client connection.
inline constexpr char FMT_CLIENT_DATA_HEADER[] = "Time:%s - Received Data From Connection: %s\r\n";
// Header above the dump of bytes received from an accepted peer.
inline constexpr char FMT_SERVER_DATA_HEADER[] =
    "Time:%s - Received Data From Connection: %s-%d\r\n";

// Header above the dump of bytes sent to a peer, when the user has the log
// show what was sent.
inline constexpr char FMT_SENT_DATA_HEADER[] = "Time:%s - Sent Data To Connection: %s\r\n";

// Puts text in front of the whole log, with nothing between the two, its reads
// kept as their bytes. The cost is
// in proportion to the new text, not to the log.
void PrependLog(CString& log, const CString& text);
// The same for a zero-terminated text, put in front without copying it first.
void PrependLog(CString& log, const char* pszText);

// The room a received block leaves in front of the log for the line that
// goes with it (a server data header, sent after its dump), so that this
// line can't fail once the dump went in.
inline constexpr std::size_t LOG_LINE_ROOM = 256;

// Puts a received block in front of the log: header, text, then CR LF, and
// leaves LOG_LINE_ROOM bytes of room in front. All of it or, when memory runs
// out, none of it: false, with the log as it was.
bool PrependReceived(CString& log, std::string_view header, std::string_view text);
// The same for a read, kept in the log as its bytes (shared, not copied) and
// shown as their dump.
bool PrependReceived(CString& log, std::string_view header, const CRecord& read);
