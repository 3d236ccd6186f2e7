#pragma once
// The far end of a file send: a plain blocking socket to 127.0.0.1 that
// reads, on a thread of its own, as fast as it can (read() into a buffer,
// the bytes dropped) until a number of bytes came or the stream ended, and
// notes when it was done. Outside the socket layer under measurement.

#include "bench/support/Clocks.h"

#include <atomic>
#include <cstddef>
#include <thread>

class CSinkPeer {
public:
    CSinkPeer() = default;
    ~CSinkPeer();
    CSinkPeer(const CSinkPeer&) = delete;
    CSinkPeer& operator=(const CSinkPeer&) = delete;

    // Connects to 127.0.0.1:port (false on failure) and starts reading up to
    // nBytes.
    bool Start(unsigned port, std::size_t nBytes);
    bool IsDone() const { return m_bDone.load(); }
    // Waits until it is done.
    void Wait();
    // What it read, and when it stopped; valid once done.
    std::size_t Read() const { return m_nRead; }
    BenchClock::time_point DoneAt() const { return m_doneAt; }

private:
    int m_fd = -1;
    std::size_t m_nRead = 0;
    BenchClock::time_point m_doneAt;
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};

// The rate of a plain blocking sender of the file at path (read() into a
// buffer of bytes, write() of all of them, on the calling thread) into a
// CSinkPeer, in MB/s, from the connect until the peer read nBytes; 0 when
// something failed.
double PlainFileSendRate(const char* pszPath, std::size_t nBytes);
