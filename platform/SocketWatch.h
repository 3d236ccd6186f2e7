#pragma once
// CSocketWatch: watches one socket handle for readability and writability in
// the event loop and tells its CAsyncSocket. Each direction is armed and
// disarmed explicitly; an armed direction reports on every pass of the loop
// while its condition holds, so the socket disarms it as soon as it has seen it.
// The watch never calls anything but the socket's OnReadable and OnWritable,
// which only classify and queue: no program code runs inside the loop's
// socket callbacks.

#include <memory>

class CAsyncSocket;
class QSocketNotifier;

class CSocketWatch {
public:
    CSocketWatch(int fd, CAsyncSocket& owner);
    ~CSocketWatch();
    CSocketWatch(const CSocketWatch&) = delete;
    CSocketWatch& operator=(const CSocketWatch&) = delete;

    void ArmRead(bool bArmed);
    void ArmWrite(bool bArmed);

private:
    std::unique_ptr<QSocketNotifier> m_pRead;
    std::unique_ptr<QSocketNotifier> m_pWrite;
};
