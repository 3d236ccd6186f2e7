#pragma once
// The kinds of socket notification (CAsyncSocket::Create, Attach and the
// On... operations, platform/socket/AsyncSocket.h), one bit each, so that a
// set of them is their bitwise or (FD_ALL_EVENTS). A header of its own, for
// code that names a kind without needing the socket class (the memory guard
// of reads parks read notifications); AsyncSocket.h includes it for the
// socket's users.

inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;
inline constexpr long FD_ALL_EVENTS = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
