#pragma once
// The messages by which the endpoints tell the main window what happened on
// the network. Each is sent synchronously; what the second parameter points to
// lives only until the call returns.

#include "platform/text/WinTypes.h"

// From the listener: second parameter a CPeerEntry (connected), a
// CPeerClosedEvent (closed) or a zero-terminated text (data).
inline constexpr UINT WM_SERVER_EVENT = WM_USER + 1;
// From the client connection: second parameter null (connected), the peer
// name (closed) or a zero-terminated text (data).
inline constexpr UINT WM_CLIENT_EVENT = WM_USER + 2;

// Event codes, carried in the first parameter.
inline constexpr WPARAM EVENT_CONNECTED = 1;
inline constexpr WPARAM EVENT_CLOSED = 2;
inline constexpr WPARAM EVENT_DATA = 3;

// What the window answers to a data event whose text its log could not take
// for want of memory (the log is then as it was); any other answer means the
// text was taken. The sender keeps the bytes and sends them again later.
inline constexpr LRESULT EVENT_DATA_REFUSED = 1;
