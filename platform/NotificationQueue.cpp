#include "platform/NotificationQueue.h"
#include "platform/AsyncSocket.h"
#include "platform/OutOfMemory.h"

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

} // namespace

CNotificationQueue& CNotificationQueue::Instance() {
    static CNotificationQueue queue;
    return queue;
}

std::uint64_t CNotificationQueue::Register(CAsyncSocket& socket) {
    const std::uint64_t id = ++m_nLastId;
    m_sockets.emplace(id, &socket);
    return id;
}

void CNotificationQueue::Unregister(std::uint64_t nId) {
    m_sockets.erase(nId);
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
        // Schedule the rest first: a modal loop opened by the handler must go
        // on dispatching. The handler may delete the socket; nothing of it is
        // used after the call.
        Schedule();
        try {
            it->second->Dispatch(entry.lEvent, entry.nErrorCode);
        } catch (const std::bad_alloc&) {
            // The notification is abandoned; the program goes on.
            AfxShowOutOfMemory();
        }
        return;
    }
}

CNotificationQueue::Hold::Hold() {
    ++Instance().m_nHolds;
}

CNotificationQueue::Hold::~Hold() {
    CNotificationQueue& queue = Instance();
    if (--queue.m_nHolds == 0)
        queue.Schedule();
}
