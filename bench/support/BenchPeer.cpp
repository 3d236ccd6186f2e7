/*
 * Wraps one IPv4 loopback stream socket, with -1 as the descriptor whenever none is held. Connect
 * comes before LimitSendWait, because the limit belongs to the current socket and a new Connect
 * starts without one. SendAll repeats Send until all is handed over. Apart from the class, a
 * function raises the process's soft limit on open files.
 */
#include "bench/support/BenchPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <utility>

CBenchPeer::~CBenchPeer() {
    Close();
}

CBenchPeer::CBenchPeer(CBenchPeer&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CBenchPeer& CBenchPeer::operator=(CBenchPeer&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool CBenchPeer::Connect(unsigned port) {
    Close();
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    Close();
    return false;
}

void CBenchPeer::LimitSendWait(std::chrono::milliseconds wait) {
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
    timeval limit{};
    // 1500 ms becomes 1 s and 500000 µs, as tv_usec must stay below a million; a wait of 0 means
    // no limit.
    limit.tv_sec = static_cast<time_t>(micro / 1000000);
    limit.tv_usec = static_cast<suseconds_t>(micro % 1000000);
    setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

long CBenchPeer::Send(const void* data, std::size_t size) {
    // Without MSG_NOSIGNAL, sending to a connection the other end has closed would raise SIGPIPE,
    // which ends the process by default.
    const ssize_t sent = send(m_fd, data, size, MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<long>(sent);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

bool CBenchPeer::SendAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const long sent = Send(bytes + done, size - done);
        // A 0 ends the loop too, so part of the data may already have gone when this returns
        // false.
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

void CBenchPeer::Close() {
    if (m_fd >= 0)
        close(std::exchange(m_fd, -1));
}

long RaiseOpenFileLimit(long nFiles) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    const rlim_t wanted = static_cast<rlim_t>(nFiles);
    if (limit.rlim_cur < wanted) {
        // The soft limit may rise no further than the hard one: 10000 wanted under a hard limit of
        // 4096 gives 4096.
        limit.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back, so that the result is the limit in force even when setrlimit refused.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? nFiles : static_cast<long>(limit.rlim_cur);
}
