/*
 * Turns the event loop's readiness signals for one descriptor into calls on the owning socket,
 * with a separate notifier for each direction.
 */
#include "platform/SocketWatch.h"
#include "platform/AsyncSocket.h"

#include <QSocketNotifier>

CSocketWatch::CSocketWatch(int fd, CAsyncSocket& owner)
    : m_pRead(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)),
      m_pWrite(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write)) {
    // Qt creates a notifier enabled; both stay silent until armed.
    m_pRead->setEnabled(false);
    m_pWrite->setEnabled(false);
    // The owner is captured by reference, so it must outlive this watch.
    QObject::connect(m_pRead.get(), &QSocketNotifier::activated, [&owner] { owner.OnReadable(); });
    QObject::connect(m_pWrite.get(), &QSocketNotifier::activated, [&owner] { owner.OnWritable(); });
}

CSocketWatch::~CSocketWatch() = default;

void CSocketWatch::ArmRead(bool bArmed) {
    if (m_pRead->isEnabled() != bArmed)
        m_pRead->setEnabled(bArmed);
}

void CSocketWatch::ArmWrite(bool bArmed) {
    if (m_pWrite->isEnabled() != bArmed)
        m_pWrite->setEnabled(bArmed);
}
