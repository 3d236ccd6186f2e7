#pragma once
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

#include <cstdint>
#include <deque>
#include <unordered_map>

class CAsyncSocket;

class CNotificationQueue {
public:
    static CNotificationQueue& Instance();

    std::uint64_t Register(CAsyncSocket& socket);
    void Unregister(std::uint64_t nId);

    void Post(std::uint64_t nId, long lEvent, int nErrorCode);

    // Holds dispatching for the lifetime of the object.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // Dispatches the oldest notification (called from the event loop).
    void DispatchOne();

private:
    struct Entry {
        std::uint64_t nId;
        long lEvent;
        int nErrorCode;
    };

    void Schedule();

    std::deque<Entry> m_queue;
    std::unordered_map<std::uint64_t, CAsyncSocket*> m_sockets;
    std::uint64_t m_nLastId = 0;
    int m_nHolds = 0;
    bool m_bScheduled = false;
};
