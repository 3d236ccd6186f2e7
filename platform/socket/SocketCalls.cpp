#include "SocketCalls.h"
#include "SpareDescriptor.h"
#include "platform/socket/LastError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SocketCalls {
namespace {

// Leaves errno as the last error, with the two "not yet" codes folded into one.
int FailWithErrno() {
    const int error = errno;
    SetLastError(error == EINPROGRESS || error == EAGAIN ? WSAEWOULDBLOCK : error);
    return -1;
}

sockaddr_in MakeAddress(Address address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = address;
    sa.sin_port = htons(port);
    return sa;
}

bool ReadName(int fd, bool bPeer, std::string& address, unsigned& port) {
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    const int rc = bPeer ? getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &length)
                         : getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length);
    if (rc != 0) {
        FailWithErrno();
        return false;
    }
    if (sa.sin_family != AF_INET) {
        SetLastError(WSAEINVAL);
        return false;
    }
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(sa.sin_port);
    return true;
}

} // namespace

int OpenStream() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FailWithErrno();
    // A read notification takes everything pending at once, and the system
    // would otherwise let tens of MB pile up for a fast peer: one read, its
    // dump and the log's share of it would then stall the window for a
    // second. This bound (connections accepted by a listener inherit it)
    // keeps each read to under a MB, far above what the log can show per
    // frame, and lets flow control slow a peer that sends faster than that.
    constexpr int kReceiveBuffer = 512 * 1024;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    return fd;
}

void CloseHandle(int fd) {
    close(fd);
}

bool ParseDotted(const char* pszText, Address& address) {
    in_addr parsed{};
    if (!pszText || inet_pton(AF_INET, pszText, &parsed) != 1)
        return false;
    address = parsed.s_addr;
    return true;
}

bool Resolve(const char* pszHost, Address& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (!pszHost || getaddrinfo(pszHost, nullptr, &hints, &result) != 0 || !result)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(result);
    return true;
}

void AllowAddressReuse(int fd) {
    constexpr int kOn = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &kOn, sizeof kOn);
}

int Bind(int fd, Address address, std::uint16_t port) {
    const sockaddr_in sa = MakeAddress(address, port);
    return bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 ? 0 : FailWithErrno();
}

int Listen(int fd, int nBacklog) {
    // Kept from now on, for accepting when no other descriptor is free.
    SpareDescriptor::Reserve();
    return listen(fd, nBacklog) == 0 ? 0 : FailWithErrno();
}

int Accept(int fd) {
    const int accepted = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted >= 0)
        return accepted;
    const int error = errno;
    // Out of descriptors, the connection would stay pending and the listener
    // would be notified of it without end: it is taken with the spare's
    // descriptor and closed at once instead. The call still fails.
    if ((error == EMFILE || error == ENFILE) && SpareDescriptor::Release()) {
        const int shed = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (shed >= 0)
            close(shed);
        SpareDescriptor::Reserve();
    }
    errno = error;
    return FailWithErrno();
}

int Connect(int fd, Address address, std::uint16_t port) {
    const sockaddr_in sa = MakeAddress(address, port);
    return connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 ? 0
                                                                               : FailWithErrno();
}

int TakeError(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

long Send(int fd, const void* pData, std::size_t nLength) {
    const ssize_t sent = send(fd, pData, nLength, MSG_NOSIGNAL);
    return sent < 0 ? FailWithErrno() : static_cast<long>(sent);
}

int ShutDownSends(int fd) {
    return shutdown(fd, SHUT_WR) == 0 ? 0 : FailWithErrno();
}

int ResetOnClose(int fd) {
    const linger zero{1, 0};
    return setsockopt(fd, SOL_SOCKET, SO_LINGER, &zero, sizeof zero) == 0 ? 0 : FailWithErrno();
}

long Receive(int fd, void* pBuffer, std::size_t nLength) {
    const ssize_t received = recv(fd, pBuffer, nLength, 0);
    return received < 0 ? FailWithErrno() : static_cast<long>(received);
}

int PendingBytes(int fd, unsigned long& nCount) {
    int pending = 0;
    if (ioctl(fd, FIONREAD, &pending) != 0)
        return FailWithErrno();
    nCount = static_cast<unsigned long>(pending);
    return 0;
}

ReadState Probe(int fd, int& nError) {
    char byte;
    const ssize_t rc = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (rc > 0)
        return ReadState::Data;
    if (rc == 0)
        return ReadState::EndOfStream;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return ReadState::Nothing;
    nError = errno;
    return ReadState::Failed;
}

bool PeerName(int fd, std::string& address, unsigned& port) {
    return ReadName(fd, true, address, port);
}

bool LocalName(int fd, std::string& address, unsigned& port) {
    return ReadName(fd, false, address, port);
}

bool IsListening(int fd) {
    int listening = 0;
    socklen_t length = sizeof listening;
    return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening;
}

} // namespace SocketCalls
