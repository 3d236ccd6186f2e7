#pragma once
// A peer that floods: on a thread of its own it connects to 127.0.0.1, sends
// a count of bytes of a known stream as fast as the other end takes them,
// then closes.

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

// The bytes of a flood: byte i of the stream is Byte(i), random bytes
// repeating with a prime period, so that no send and no read lines up with it.
class CFloodStream {
public:
    static constexpr std::size_t kPeriod = 65537;
    // The most that At hands out at once.
    static constexpr std::size_t kSendSize = 64 << 10;

    CFloodStream();
    // kSendSize bytes of the stream from position nAt on.
    const char* At(std::size_t nAt) const { return m_bytes.data() + nAt % kPeriod; }
    char Byte(std::size_t nAt) const { return m_bytes[nAt % kPeriod]; }

private:
    std::string m_bytes;
};

static_assert(CFloodStream::kSendSize <= CFloodStream::kPeriod);

class CFloodPeer {
public:
    explicit CFloodPeer(const CFloodStream& stream) : m_stream(stream) {}
    ~CFloodPeer();
    CFloodPeer(const CFloodPeer&) = delete;
    CFloodPeer& operator=(const CFloodPeer&) = delete;

    // Starts sending nBytes to 127.0.0.1:port.
    void Start(unsigned port, std::size_t nBytes);
    // Makes the peer give up and close (within a tenth of a second) when the
    // other end no longer takes its bytes.
    void Stop() { m_bStop = true; }
    bool IsDone() const { return m_bDone.load(); }
    bool HasFailed() const { return m_bFailed.load(); }
    std::size_t Sent() const { return m_nSent.load(); }

private:
    void Run(unsigned port, std::size_t nBytes);

    const CFloodStream& m_stream;
    std::thread m_thread;
    std::atomic<std::size_t> m_nSent{0};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFailed{false};
};
