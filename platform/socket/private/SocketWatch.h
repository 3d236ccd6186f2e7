#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// CSocketWatch: watches one socket handle for readability and writability in
// the event loop and reports them to the callbacks its socket gave it. Each direction is armed and
// disarmed explicitly; an armed direction reports on every pass of the loop
// while its condition holds, so the socket disarms it as soon as it has seen it.
// The callbacks only classify and queue: no program code runs inside the
// loop's socket callbacks.
//
// All watches share one system readiness set, and the event loop watches only
// that set: a pass of the loop costs the same whether ten sockets are open or
// thousands, and only the sockets that are ready are looked at.

#include <cstdint>
#include <functional>

class CSocketWatch {
public:
    CSocketWatch(int fd, std::function<void()> onReadable, std::function<void()> onWritable);
    ~CSocketWatch();
    CSocketWatch(const CSocketWatch&) = delete;
    CSocketWatch& operator=(const CSocketWatch&) = delete;

    void ArmRead(bool bArmed);
    void ArmWrite(bool bArmed);

    // Passes on what the readiness set reported for this socket.
    void Report(bool bReadable, bool bWritable);

private:
    void Update();

    int m_fd;
    std::function<void()> m_onReadable;
    std::function<void()> m_onWritable;
    // The watch's name in the readiness set; never reused, so a report for a
    // watch that is gone finds nobody.
    std::uint64_t m_nId;
    bool m_bRead = false;
    bool m_bWrite = false;
    bool m_bInSet = false;
};
