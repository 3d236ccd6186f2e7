#include "ReadGuard.h"
#include "NotificationQueue.h"
#include "platform/socket/SocketEvents.h"
#include "platform/system/SystemMemory.h"
#include "platform/text/ByteBuffer.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// Between two measurements, the room is only lessened by what the program
// read itself. Others' use shows within this time; the reserve covers it.
constexpr auto kMeasureInterval = std::chrono::milliseconds(100);
// How often memory is measured again while reads wait.
constexpr auto kRecheckInterval = std::chrono::milliseconds(250);

} // namespace

CReadGuard& CReadGuard::Instance() {
    static CReadGuard guard;
    return guard;
}

void CReadGuard::SetProbe(wirelet::MemoryProbe probe) {
    m_probe = std::move(probe);
    m_bMeasured = false;
}

bool CReadGuard::Admit(std::uint64_t nId, std::uint64_t nPending) {
    // The read admitted last went through unless it was held since: with
    // none held now, the shortage is over. (A read tried again that fails
    // again is the same shortage, not a new one.)
    if (m_bAdmitted && m_held.empty())
        m_bReported = false;
    m_bAdmitted = false;
    // The room counted down since the last measurement is trusted only to
    // let a read through. A read that it would hold, any read while others
    // wait, and any read once the figures are old is decided on a fresh one.
    if (!m_held.empty() || !MeasuredLately() || !wirelet::MemoryAllowsRead(nPending, m_room))
        Measure();
    if (!FitsAfterRelief(nPending)) {
        Hold(nId, {nPending, 0, 0});
        return false;
    }
    m_bAdmitted = true;
    Charge(nPending);
    return true;
}

bool CReadGuard::AdmitLogged(std::uint64_t nBytes) {
    if (!MeasuredLately() || !wirelet::MemoryAllowsRead(nBytes, m_room))
        Measure();
    if (!FitsAfterRelief(nBytes))
        return false;
    Charge(nBytes);
    return true;
}

void CReadGuard::HoldFailed(std::uint64_t nId, std::uint64_t nPending) {
    m_bAdmitted = false;
    Measure();
    const std::uint64_t nPeak = wirelet::MemoryPeakOfRead(nPending);
    const std::uint64_t nLeast =
        m_room.nRemaining > std::numeric_limits<std::uint64_t>::max() - nPeak
            ? std::numeric_limits<std::uint64_t>::max()
            : m_room.nRemaining + nPeak;
    Hold(nId, {nPending, nLeast, CByteBuffer::LargeBytesGivenBack()});
}

bool CReadGuard::Allows(const Held& held) const {
    if (!wirelet::MemoryAllowsRead(held.nPending, m_room))
        return false;
    return m_room.nRemaining >= held.nLeastRoom ||
           CByteBuffer::LargeBytesGivenBack() - held.nGivenBack >=
               wirelet::MemoryPeakOfRead(held.nPending);
}

void CReadGuard::Hold(std::uint64_t nId, Held held) {
    CNotificationQueue::Instance().Park(nId, FD_READ, 0);
    m_held[nId] = held;
    if (!m_pRecheck) {
        // Lives as long as the process, like the guard.
        m_pRecheck = new QTimer;
        m_pRecheck->setInterval(kRecheckInterval);
        QObject::connect(m_pRecheck, &QTimer::timeout, [this] { OnRecheck(); });
    }
    if (!m_pRecheck->isActive())
        m_pRecheck->start();
    if (m_bReported)
        return;
    m_bReported = true;
    // Last: the report shows a modal box, whose loop goes on dispatching and
    // rechecking; this read is parked already, and nothing here is used after.
    CNotificationQueue::ReportOutOfMemory();
}

void CReadGuard::OnRecheck() {
    Measure();
    // Reads wait: what the program can do without goes first (the user may
    // have emptied the log meanwhile, which an undo step would keep).
    if (m_relief && m_relief() > 0)
        Measure();
    CNotificationQueue& queue = CNotificationQueue::Instance();
    for (auto it = m_held.begin(); it != m_held.end();) {
        const auto [nId, held] = *it;
        if (!queue.IsParked(nId)) {
            it = m_held.erase(it); // its socket was closed while it waited
            continue;
        }
        if (!Allows(held)) {
            ++it;
            continue;
        }
        // Counted now, so that one pass does not let go more reads than fit.
        Charge(held.nPending);
        queue.Unpark(nId);
        it = m_held.erase(it);
    }
    if (m_held.empty())
        m_pRecheck->stop();
}

void CReadGuard::Measure() {
    m_room = m_probe ? m_probe() : SystemMemory::Read();
    m_tMeasured = std::chrono::steady_clock::now();
    m_bMeasured = true;
}

bool CReadGuard::FitsAfterRelief(std::uint64_t nPending) {
    if (wirelet::MemoryAllowsRead(nPending, m_room))
        return true;
    if (!m_relief || m_relief() == 0)
        return false;
    Measure();
    return wirelet::MemoryAllowsRead(nPending, m_room);
}

bool CReadGuard::MeasuredLately() const {
    return m_bMeasured && std::chrono::steady_clock::now() - m_tMeasured < kMeasureInterval;
}

void CReadGuard::Charge(std::uint64_t nPending) {
    const std::uint64_t nTaken = std::min(m_room.nRemaining, wirelet::MemoryForRead(nPending));
    m_room.nRemaining -= nTaken;
}
