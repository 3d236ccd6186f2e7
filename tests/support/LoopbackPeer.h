#pragma once
// The far end of a test connection: a plain blocking socket on 127.0.0.1,
// independent of the socket layer under test. Every wait has a deadline.

#include <chrono>
#include <string>

class CLoopbackPeer {
public:
    CLoopbackPeer() = default;
    explicit CLoopbackPeer(int fd) : m_fd(fd) {}
    ~CLoopbackPeer();
    CLoopbackPeer(CLoopbackPeer&& other) noexcept;
    CLoopbackPeer& operator=(CLoopbackPeer&& other) noexcept;

    // Connects to 127.0.0.1:port; false on failure. A receive buffer size, when
    // given, is set before connecting.
    bool Connect(unsigned port, int nReceiveBuffer = 0);
    // Opens a non-blocking socket now, for StartConnect to use later.
    bool Open();
    // Starts a connect on the socket that Open made, without waiting for it:
    // it completes whenever the far side takes it.
    void StartConnect(unsigned port);
    bool Send(const std::string& bytes);
    // Reads until n bytes came, the stream ended or the deadline passed.
    std::string ReceiveExactly(std::size_t n,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the far side closed the connection (end of stream or reset)
    // before the deadline; bytes that still arrive are discarded.
    bool WaitForClose(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // How the stream ended, bytes before it discarded: 0 at an orderly end,
    // the error of the read that failed (ECONNRESET for a reset), or -1 when
    // it had not ended by the deadline.
    int WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    unsigned LocalPort() const;
    void Close();
    // Closes with a reset instead of an orderly end of stream.
    void Reset();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// A listening socket on 127.0.0.1 with a port chosen by the system.
class CLoopbackListener {
public:
    CLoopbackListener();
    ~CLoopbackListener();
    unsigned Port() const { return m_port; }
    // Accepts one connection; an unopened peer when none came in time.
    CLoopbackPeer Accept(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    int m_fd = -1;
    unsigned m_port = 0;
};

// A port on 127.0.0.1 on which nobody listens (bound, never listening, for
// the lifetime of the object).
class CUnusedPort {
public:
    CUnusedPort();
    ~CUnusedPort();
    unsigned Port() const { return m_port; }

private:
    int m_fd = -1;
    unsigned m_port = 0;
};
