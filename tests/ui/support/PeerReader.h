#pragma once
// Reads from a peer on a thread of its own while the window runs: n bytes,
// or what came before the stream ended.

#include "tests/support/LoopbackPeer.h"
#include "tests/support/Pump.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

class CPeerReader {
public:
    // Long enough for a hundred megabytes through the sanitizers.
    static constexpr std::chrono::seconds kDeadline{120};

    CPeerReader(CLoopbackPeer& peer, std::size_t n)
        : m_thread([this, &peer, n] {
              m_bytes = peer.ReceiveExactly(n, kDeadline);
              m_bDone = true;
          }) {}
    ~CPeerReader() {
        if (m_thread.joinable())
            m_thread.join();
    }
    CPeerReader(const CPeerReader&) = delete;
    CPeerReader& operator=(const CPeerReader&) = delete;

    // Waits, running the window, until the reading ended.
    std::string Take() {
        EXPECT_TRUE(PumpUntil([this] { return m_bDone.load(); }, kDeadline));
        m_thread.join();
        return m_bytes;
    }

private:
    std::string m_bytes;
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};
