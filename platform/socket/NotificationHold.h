#pragma once
// Holding back socket notifications. While any hold lives, notifications are
// still read off the sockets and queued in their order of arrival, but none is
// dispatched; the queue resumes when the outermost hold ends. A waiting socket
// call holds for the length of its wait, so that no other handler runs inside
// it; the receive box holds while it is far behind, so that a fast peer is
// slowed by flow control instead of outrunning the screen.

class CNotificationHold {
public:
    CNotificationHold();
    ~CNotificationHold();
    CNotificationHold(const CNotificationHold&) = delete;
    CNotificationHold& operator=(const CNotificationHold&) = delete;
};
