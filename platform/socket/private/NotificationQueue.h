#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// CNotificationQueue: the one first-in-first-out queue of socket notifications.
// Sockets register under serial numbers that are never reused; a notification
// names its socket by that number and reaches whichever object holds it at
// dispatch time, or nobody once the socket was closed or detached.
//
// The queue is emptied from the event loop, one notification per pass, so that
// painting and input go on between them, and nested loops (a modal message box
// opened by a handler) go on dispatching. While any socket waits for one of its
// own notifications (a hold), nothing is dispatched; the queue resumes when the
// outermost hold ends.
//
// A single socket's notifications can be parked as well (a read that waits
// for memory): the parked one and every later one of that socket are kept
// aside, in order, while the other sockets' go on; unparked, they are
// dispatched before anything of that socket that is still queued.

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

class CNotificationQueue {
public:
    static CNotificationQueue& Instance();

    // Registers a socket's dispatch under a new serial number: the queue
    // calls it with each notification posted under that number.
    using Dispatch = std::function<void(long lEvent, int nErrorCode)>;
    std::uint64_t Register(Dispatch dispatch);
    void Unregister(std::uint64_t nId);
    // True while socket nId is registered (not closed, detached or deleted).
    bool IsRegistered(std::uint64_t nId) const { return m_sockets.contains(nId); }

    void Post(std::uint64_t nId, long lEvent, int nErrorCode);

    // Counts holds (CNotificationHold); dispatching stops while any is in place.
    void Hold();
    void Release();

    // Dispatches the oldest notification (called from the event loop).
    void DispatchOne();

    // Parks a notification of socket nId that is being dispatched (see above).
    void Park(std::uint64_t nId, long lEvent, int nErrorCode);
    bool IsParked(std::uint64_t nId) const;
    // Puts socket nId's parked notifications back in front of the queue.
    void Unpark(std::uint64_t nId);

    // Tells the user that memory ran out, through the report that the window
    // component set (see OutOfMemoryReport.h); nothing without one.
    static void ReportOutOfMemory();

private:
    struct Entry {
        std::uint64_t nId;
        long lEvent;
        int nErrorCode;
    };

    void Schedule();

    std::deque<Entry> m_queue;
    std::unordered_map<std::uint64_t, Dispatch> m_sockets;
    std::unordered_map<std::uint64_t, std::deque<Entry>> m_parked;
    std::uint64_t m_nLastId = 0;
    int m_nHolds = 0;
    bool m_bScheduled = false;
};
