#pragma once
// The per-thread last error that the socket layer leaves behind, and the error
// codes it uses, under the classic socket API's names with this system's errno
// values.

#include <cerrno>

inline constexpr int WSAEINTR = EINTR;
inline constexpr int WSAEINVAL = EINVAL;
inline constexpr int WSAEWOULDBLOCK = EWOULDBLOCK;
inline constexpr int WSAENOTSOCK = ENOTSOCK;
inline constexpr int WSAECONNREFUSED = ECONNREFUSED;
inline constexpr int WSAECONNRESET = ECONNRESET;
inline constexpr int WSAEADDRINUSE = EADDRINUSE;
inline constexpr int WSAEADDRNOTAVAIL = EADDRNOTAVAIL;

// The error code of this thread's last failed operation.
int GetLastError();
void SetLastError(int nError);
