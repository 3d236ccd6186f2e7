#include "NotificationQueue.h"
#include "NotificationHold.h"
#include "platform/socket/OutOfMemoryReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <new>

namespace {

// Receives the posted event that asks for one dispatch.
class CDispatchTarget : public QObject {
public:
    static constexpr QEvent::Type kDispatch = QEvent::User;

    bool event(QEvent* pEvent) override {
        if (pEvent->type() != kDispatch)
            return QObject::event(pEvent);
        CNotificationQueue::Instance().DispatchOne();
        return true;
    }
};

// Lives as long as the process: events may still be posted to it while
// static objects are destroyed at exit.
CDispatchTarget& Target() {
    static CDispatchTarget* target = new CDispatchTarget;
    return *target;
}

void (*g_pOutOfMemoryReport)() = nullptr;

} // namespace

void wirelet::SetOutOfMemoryReport(void (*pReport)()) {
    g_pOutOfMemoryReport = pReport;
}

CNotificationQueue& CNotificationQueue::Instance() {
    static CNotificationQueue queue;
    return queue;
}

std::uint64_t CNotificationQueue::Register(Dispatch dispatch) {
    const std::uint64_t id = ++m_nLastId;
    m_sockets.emplace(id, std::move(dispatch));
    return id;
}

void CNotificationQueue::Unregister(std::uint64_t nId) {
    m_sockets.erase(nId);
    m_parked.erase(nId);
}

void CNotificationQueue::Post(std::uint64_t nId, long lEvent, int nErrorCode) {
    m_queue.push_back({nId, lEvent, nErrorCode});
    Schedule();
}

void CNotificationQueue::Schedule() {
    if (m_bScheduled || m_nHolds > 0 || m_queue.empty())
        return;
    m_bScheduled = true;
    QCoreApplication::postEvent(&Target(), new QEvent(CDispatchTarget::kDispatch));
}

void CNotificationQueue::DispatchOne() {
    m_bScheduled = false;
    if (m_nHolds > 0)
        return; // the end of the hold schedules again
    while (!m_queue.empty()) {
        const Entry entry = m_queue.front();
        m_queue.pop_front();
        const auto it = m_sockets.find(entry.nId);
        if (it == m_sockets.end())
            continue; // its socket was closed: dropped, and no pass spent on it
        if (const auto parked = m_parked.find(entry.nId); parked != m_parked.end()) {
            parked->second.push_back(entry); // behind the socket's parked ones
            continue;
        }
        // Schedule the rest first: a modal loop opened by the handler must go
        // on dispatching. The handler may delete the socket, which unregisters
        // it: the call runs on a copy, and nothing of the socket is used after.
        Schedule();
        const Dispatch dispatch = it->second;
        try {
            dispatch(entry.lEvent, entry.nErrorCode);
        } catch (const std::bad_alloc&) {
            // The notification is abandoned; the program goes on.
            ReportOutOfMemory();
        }
        return;
    }
}

void CNotificationQueue::Park(std::uint64_t nId, long lEvent, int nErrorCode) {
    m_parked[nId].push_back({nId, lEvent, nErrorCode});
}

bool CNotificationQueue::IsParked(std::uint64_t nId) const {
    return m_parked.contains(nId);
}

void CNotificationQueue::Unpark(std::uint64_t nId) {
    const auto parked = m_parked.find(nId);
    if (parked == m_parked.end())
        return;
    m_queue.insert(m_queue.begin(), parked->second.begin(), parked->second.end());
    m_parked.erase(parked);
    Schedule();
}

void CNotificationQueue::ReportOutOfMemory() {
    if (g_pOutOfMemoryReport)
        g_pOutOfMemoryReport();
}

void CNotificationQueue::Hold() {
    ++m_nHolds;
}

void CNotificationQueue::Release() {
    if (--m_nHolds == 0)
        Schedule();
}

CNotificationHold::CNotificationHold() {
    CNotificationQueue::Instance().Hold();
}

CNotificationHold::~CNotificationHold() {
    CNotificationQueue::Instance().Release();
}
