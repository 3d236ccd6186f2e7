#include "bench/support/FloodPeer.h"

#include "bench/support/BenchPeer.h"

#include <algorithm>
#include <random>

CFloodStream::CFloodStream() : m_bytes(2 * kPeriod, '\0') {
    std::mt19937 random(0xF100D);
    for (std::size_t i = 0; i < kPeriod; ++i)
        m_bytes[i] = m_bytes[i + kPeriod] = static_cast<char>(random());
}

CFloodPeer::~CFloodPeer() {
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void CFloodPeer::Start(unsigned port, std::size_t nBytes) {
    m_thread = std::thread([this, port, nBytes] { Run(port, nBytes); });
}

void CFloodPeer::Run(unsigned port, std::size_t nBytes) {
    using namespace std::chrono_literals;
    CBenchPeer peer;
    if (!peer.Connect(port)) {
        m_bFailed = true;
        m_bDone = true;
        return;
    }
    // A send that finds no room gives up after a while, so that a stop is
    // seen even when the other end has stopped reading.
    peer.LimitSendWait(100ms);
    while (m_nSent < nBytes && !m_bStop) {
        const std::size_t nNext = std::min(CFloodStream::kSendSize, nBytes - m_nSent);
        const long sent = peer.Send(m_stream.At(m_nSent), nNext);
        if (sent < 0) {
            m_bFailed = true;
            break;
        }
        m_nSent += static_cast<std::size_t>(sent);
    }
    peer.Close();
    m_bDone = true;
}
