#pragma once
// The messages by which the endpoints tell the main window what happened on
// the network. Each is sent synchronously; what the second parameter points to
// lives only until the call returns.

#include "platform/text/Record.h"
#include "platform/text/WinTypes.h"

// From the listener: second parameter a CPeerEntry (connected), a
// CPeerClosedEvent (closed) or a CDataEvent (data: a read, then its header).
inline constexpr UINT WM_SERVER_EVENT = WM_USER + 1;
// From the client connection: second parameter null (connected), the peer
// name (closed) or a CDataEvent (data: a read).
inline constexpr UINT WM_CLIENT_EVENT = WM_USER + 2;

// What a data event brings: a read, kept as its bytes and shown as their
// dump (pRead), or a line of text (pszText, zero-terminated: the header that
// follows a read on the server side). A null event counts as the empty text.
struct CDataEvent {
    const CRecord* pRead = nullptr;
    const char* pszText = nullptr;
};

// Event codes, carried in the first parameter.
inline constexpr WPARAM EVENT_CONNECTED = 1;
inline constexpr WPARAM EVENT_CLOSED = 2;
inline constexpr WPARAM EVENT_DATA = 3;

// What the window answers to a data event whose read or text its log could
// not take for want of memory (the log is then as it was); any other answer
// means it was taken. The sender keeps the bytes and sends them again later.
inline constexpr LRESULT EVENT_DATA_REFUSED = 1;
