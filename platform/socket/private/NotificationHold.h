#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// Holding back socket notifications. While any hold lives, notifications are
// still read off the sockets and queued in their order of arrival, but none is
// dispatched; the queue resumes when the outermost hold ends. The nested wait
// (WaitInNestedLoop, under every waiting socket call and a connect's name
// lookup) holds for the length of its wait, so that no other handler runs
// inside it.

class CNotificationHold {
public:
    CNotificationHold();
    ~CNotificationHold();
    CNotificationHold(const CNotificationHold&) = delete;
    CNotificationHold& operator=(const CNotificationHold&) = delete;
};
