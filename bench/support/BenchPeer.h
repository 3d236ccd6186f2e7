#pragma once
// The far end of a benchmark connection: a plain blocking socket to
// 127.0.0.1, outside the socket layer under measurement. Owns its socket;
// may be used from any one thread at a time.

#include <chrono>
#include <cstddef>

class CBenchPeer {
public:
    CBenchPeer() = default;
    ~CBenchPeer();
    CBenchPeer(CBenchPeer&& other) noexcept;
    CBenchPeer& operator=(CBenchPeer&& other) noexcept;
    CBenchPeer(const CBenchPeer&) = delete;
    CBenchPeer& operator=(const CBenchPeer&) = delete;

    // Connects to 127.0.0.1:port; false on failure.
    bool Connect(unsigned port);
    // Makes a send that finds no room give up after the given time.
    void LimitSendWait(std::chrono::milliseconds wait);
    // Sends from data: the count handed over (less than size when a limited
    // wait ran out), or -1 on an error.
    long Send(const void* data, std::size_t size);
    // Sends all size bytes; false on an error or a wait that ran out.
    bool SendAll(const void* data, std::size_t size);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Raises this process's limit of open files to at least nFiles where the
// hard limit allows it; returns the limit now in force.
long RaiseOpenFileLimit(long nFiles);
