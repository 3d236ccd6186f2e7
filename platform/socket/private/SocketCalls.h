#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// The operating system's socket calls, one thin function each, for IPv4 stream
// sockets. Every socket made here is non-blocking. A failing call returns -1
// (or false) and leaves its errno-style code as the thread's last error; "would
// block" and "connect in progress" are both reported as WSAEWOULDBLOCK.
// Writing to a connection that the peer has closed fails with an error and
// never raises a signal.

#include <cstddef>
#include <cstdint>
#include <string>

namespace SocketCalls {

// An IPv4 address in network byte order.
using Address = std::uint32_t;

int OpenStream();
void CloseHandle(int fd);

// A dotted-decimal IPv4 address (four numbers 0 to 255); false for anything else.
bool ParseDotted(const char* pszText, Address& address);
// The first IPv4 address that the system's name lookup gives for a host name.
bool Resolve(const char* pszHost, Address& address);

// Lets a bind to this socket's port succeed while connections that used the
// port before are still winding down (SO_REUSEADDR); no two listeners ever
// share a port for it. Connections accepted later inherit the setting.
void AllowAddressReuse(int fd);
int Bind(int fd, Address address, std::uint16_t port);
int Listen(int fd, int nBacklog);
// Accepts one pending connection as a new non-blocking socket. Out of
// descriptors (EMFILE, ENFILE), it fails, and the pending connection is
// closed so that it does not stay pending.
int Accept(int fd);
// Starts a connect: 0 when it completed at once, else -1 (WSAEWOULDBLOCK while
// it goes on).
int Connect(int fd, Address address, std::uint16_t port);
// The outcome of a finished connect, or the connection's pending error: 0 when none.
int TakeError(int fd);

long Send(int fd, const void* pData, std::size_t nLength);
// Ends this side's sending (the peer reads the end of the stream once it has
// the bytes sent before); reading goes on.
int ShutDownSends(int fd);
// Makes closing the socket abort the connection with a reset, dropping what
// was not sent yet (zero linger).
int ResetOnClose(int fd);
long Receive(int fd, void* pBuffer, std::size_t nLength);
// How many bytes can be read now without waiting.
int PendingBytes(int fd, unsigned long& nCount);

// What a readable connection holds: bytes, the end of the stream, an error, or
// nothing after all.
enum class ReadState { Data, EndOfStream, Failed, Nothing };
ReadState Probe(int fd, int& nError);

bool PeerName(int fd, std::string& address, unsigned& port);
bool LocalName(int fd, std::string& address, unsigned& port);
bool IsListening(int fd);

} // namespace SocketCalls
