/*
 * Measures how fast a plain blocking read loop drains a flood sent over loopback. The listener
 * must be listening before the peer starts, since the peer is given its port; the calling thread
 * then accepts the connection and reads it to its end. A failure at any step comes out as a rate
 * of 0.
 */
#include "bench/support/LoopbackReader.h"

#include "bench/support/Clocks.h"
#include "bench/support/FloodPeer.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

// A listening socket on 127.0.0.1 with a port that the system chose.
class CLoopbackListener {
public:
    CLoopbackListener() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLength = sizeof address;
        // The port in address is still 0, which lets the system choose one; getsockname writes the
        // choice back. After a failure m_nPort stays 0, which is how the caller learns of it.
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), nLength) != 0 ||
            listen(m_fd, 1) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
            return;
        // A peer that never connects does not leave Accept waiting for ever.
        const timeval limit{10, 0};
        // On Linux this limit covers accept too: after 10 seconds accept4 returns -1.
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        m_nPort = ntohs(address.sin_port);
    }
    ~CLoopbackListener() {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor twice.
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    unsigned Port() const { return m_nPort; }
    int Accept() const { return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_fd = -1;
    unsigned m_nPort = 0;
};

// Reads the connection (blocking) to its end; the count of bytes read, or 0 on an error.
std::size_t ReadToEnd(int fd) {
    std::vector<char> buffer(CFloodStream::kSendSize);
    std::size_t nRead = 0;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n == 0)
            return nRead;
        // An error drops the bytes counted so far, so a broken connection gives no partial figure.
        if (n < 0)
            return 0;
        nRead += static_cast<std::size_t>(n);
    }
}

} // namespace

double LoopbackReadRate(const CFloodStream& stream, std::size_t nBytes) {
    const CLoopbackListener listener;
    if (listener.Port() == 0)
        return 0;
    CFloodPeer peer(stream);
    // The clock starts before the peer, so making the connection is part of the time.
    const BenchClock::time_point start = BenchClock::now();
    peer.Start(listener.Port(), nBytes);
    const int fd = listener.Accept();
    if (fd < 0)
        return 0;
    const std::size_t nRead = ReadToEnd(fd);
    const double seconds = SecondsSince(start);
    close(fd);
    if (nRead != nBytes || peer.HasFailed())
        return 0;
    // Megabytes are decimal: 500,000,000 bytes in 0.25 s give 2000 MB/s.
    return static_cast<double>(nRead) / seconds / 1e6;
}
