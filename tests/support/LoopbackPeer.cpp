#include "tests/support/LoopbackPeer.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(unsigned port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(static_cast<uint16_t>(port));
    return sa;
}

unsigned BoundPort(int fd) {
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length);
    return ntohs(sa.sin_port);
}

int BindLoopback() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in sa = Loopback(0);
    bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    return fd;
}

// Takes a deadline, not a duration, so a loop of reads shares one budget: with 4 s of 10 s used,
// poll gets at most 6000 ms. An end of stream or an error also counts as readable, and the recv
// that follows tells which.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    pollfd pfd{fd, POLLIN, 0};
    return poll(&pfd, 1, static_cast<int>(left.count())) > 0;
}

} // namespace

CLoopbackPeer::~CLoopbackPeer() {
    Close();
}

CLoopbackPeer::CLoopbackPeer(CLoopbackPeer&& other) noexcept : m_fd(other.m_fd) {
    // Without this the moved-from peer's destructor would close the descriptor that now belongs
    // here.
    other.m_fd = -1;
}

CLoopbackPeer& CLoopbackPeer::operator=(CLoopbackPeer&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool CLoopbackPeer::Connect(unsigned port, int nReceiveBuffer) {
    Close();
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The handshake settles the window scaling, so a size set after connect would come too late
    // for it.
    if (nReceiveBuffer > 0)
        setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &nReceiveBuffer, sizeof nReceiveBuffer);
    const sockaddr_in sa = Loopback(port);
    return connect(m_fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

bool CLoopbackPeer::Open() {
    Close();
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return m_fd >= 0;
}

void CLoopbackPeer::StartConnect(unsigned port) {
    const sockaddr_in sa = Loopback(port);
    connect(m_fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
}

bool CLoopbackPeer::Send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take a part of the bytes, hence the loop; MSG_NOSIGNAL turns a SIGPIPE, which
        // would end the test program, into an error return.
        const ssize_t n = send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string CLoopbackPeer::ReceiveExactly(std::size_t n, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < n && WaitReadable(m_fd, deadline)) {
        // The cap leaves bytes beyond n in the socket for the next call.
        const std::size_t want = std::min(sizeof buffer, n - bytes.size());
        const ssize_t got = recv(m_fd, buffer, want, 0);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool CLoopbackPeer::WaitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    while (WaitReadable(m_fd, deadline)) {
        if (recv(m_fd, buffer, sizeof buffer, 0) <= 0)
            return true;
    }
    return false;
}

int CLoopbackPeer::WaitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    while (WaitReadable(m_fd, deadline)) {
        const ssize_t received = recv(m_fd, buffer, sizeof buffer, 0);
        if (received == 0)
            return 0;
        if (received < 0)
            return errno;
    }
    return -1;
}

unsigned CLoopbackPeer::LocalPort() const {
    return BoundPort(m_fd);
}

void CLoopbackPeer::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void CLoopbackPeer::Reset() {
    // Lingering for zero seconds makes close drop unsent data and send RST.
    const linger hard{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    Close();
}

CLoopbackListener::CLoopbackListener() : m_fd(BindLoopback()) {
    // The system completes connections into this queue, so a test can connect first and call
    // Accept afterwards on the same thread.
    listen(m_fd, 16);
    m_port = BoundPort(m_fd);
}

CLoopbackListener::~CLoopbackListener() {
    close(m_fd);
}

CLoopbackPeer CLoopbackListener::Accept(std::chrono::milliseconds timeout) {
    if (!WaitReadable(m_fd, std::chrono::steady_clock::now() + timeout))
        return CLoopbackPeer();
    return CLoopbackPeer(accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
}

// m_fd is declared before m_port and so is set first, which BoundPort needs.
CUnusedPort::CUnusedPort() : m_fd(BindLoopback()), m_port(BoundPort(m_fd)) {}

CUnusedPort::~CUnusedPort() {
    close(m_fd);
}
