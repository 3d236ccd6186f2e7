/*
 * Sends a file over a loopback TCP connection with plain blocking calls and works out the rate.
 * The calling thread listens, sends and closes, while the sink's own thread drains the other end
 * and records its byte count and stop time. Those two results pass between the threads through the
 * join or the done flag, so they may be read only after one of them.
 */
#include "bench/support/SinkPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// What both sides move at a time.
constexpr std::size_t kBuffer = 1 << 20;

// Returns a connected descriptor that the caller owns, or -1; a socket that fails to connect is
// closed here.
int ConnectLoopback(unsigned port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// write() may take only part of the buffer, so the loop moves on by what was taken until nothing
// is left.
bool WriteAll(int fd, const char* pData, std::size_t nSize) {
    while (nSize > 0) {
        const ssize_t n = write(fd, pData, nSize);
        if (n <= 0)
            return false;
        pData += n;
        nSize -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

CSinkPeer::~CSinkPeer() {
    // The join comes before the close: the thread reads from m_fd until it stops, and a closed
    // descriptor number could meanwhile be given to another file.
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        close(m_fd);
}

bool CSinkPeer::Start(unsigned port, std::size_t nBytes) {
    m_fd = ConnectLoopback(port);
    if (m_fd < 0)
        return false;
    m_thread = std::thread([this, nBytes] {
        std::vector<char> buffer(kBuffer);
        while (m_nRead < nBytes) {
            const ssize_t n = read(m_fd, buffer.data(), buffer.size());
            if (n <= 0)
                break;
            m_nRead += static_cast<std::size_t>(n);
        }
        // Count and time are stored before the flag, so a thread that sees IsDone() true also sees
        // both.
        m_doneAt = BenchClock::now();
        m_bDone = true;
    });
    return true;
}

void CSinkPeer::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

double PlainFileSendRate(const char* pszPath, std::size_t nBytes) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname() then
    // writes back for the sink.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    const int file = open(pszPath, O_RDONLY | O_CLOEXEC);
    double rate = 0;
    if (listener >= 0 && file >= 0 &&
        bind(listener, reinterpret_cast<sockaddr*>(&address), nLength) == 0 &&
        listen(listener, 1) == 0 &&
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &nLength) == 0) {
        CSinkPeer sink;
        const BenchClock::time_point start = BenchClock::now();
        // The connect can succeed before accept4() runs, because the kernel completes it into the
        // listen queue; so one thread can do both in turn.
        if (sink.Start(ntohs(address.sin_port), nBytes)) {
            const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::vector<char> buffer(kBuffer);
            bool bOk = fd >= 0;
            while (bOk) {
                const ssize_t n = read(file, buffer.data(), buffer.size());
                if (n <= 0)
                    break;
                bOk = WriteAll(fd, buffer.data(), static_cast<std::size_t>(n));
            }
            // Closing ends the stream, so a file shorter than nBytes stops the sink instead of
            // leaving it waiting; its count then misses nBytes and the rate stays 0.
            if (fd >= 0)
                close(fd);
            sink.Wait();
            if (bOk && sink.Read() == nBytes)
                rate = static_cast<double>(nBytes) / SecondsBetween(start, sink.DoneAt()) / 1e6;
        }
    }
    if (file >= 0)
        close(file);
    if (listener >= 0)
        close(listener);
    return rate;
}
