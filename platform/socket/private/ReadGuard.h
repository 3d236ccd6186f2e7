#pragma once
#ifndef WIRELET_SOCKET_COMPONENT
#error "a private header of the socket component"
#endif
// CReadGuard: the memory guard's part in dispatching read notifications (see
// MemoryGuard.h). A read that would leave too little memory waits instead of
// failing: a failed read would lose the peer's bytes or the connection, while
// a waiting one leaves them in the system's receive buffer, where flow
// control makes the peer pause until the program reads again. Nothing is
// lost, and nothing of that connection overtakes the bytes.
//
// A waiting read's notification is parked in the notification queue, with
// everything of its socket that follows it; a timer measures memory again
// while any read waits and unparks each read as soon as it fits. A read that
// was let through and then ran out of memory all the same (its bytes held by
// the socket's owner) waits the same way, until memory has grown by what the
// read needs beyond what there was when it failed, or the program has given
// back at least that much of its own storage (a limit that the system's
// figures do not show, such as the file-size limit on the log's memory file,
// is lifted only that way): it is not tried again in a loop against the same
// shortage. The user is told once per shortage: from
// the first read held until a read goes through with none held. The guard
// lives as long as the process and is used from the user interface thread
// only.

#include "platform/socket/MemoryGuard.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>

class QTimer;

class CReadGuard {
public:
    static CReadGuard& Instance();

    // Whether socket nId (its number in the notification queue) may now read
    // the nPending bytes of the read notification being dispatched. When it
    // may, what the read takes is counted against the room measured last.
    // When it may not, the notification is parked and the user is told if
    // this shortage was not reported yet. The caller must then return at
    // once, touching nothing of the socket: the report may run a modal loop,
    // in which the socket may be closed or deleted.
    bool Admit(std::uint64_t nId, std::uint64_t nPending);

    // Socket nId's read of nPending bytes, admitted a moment ago, ran out of
    // memory after reading: its notification is parked again, as in Admit.
    void HoldFailed(std::uint64_t nId, std::uint64_t nPending);

    // Whether nBytes that the program logs without reading them fit (see
    // wirelet::AdmitLoggedBytes); counted when they do. Nothing is held.
    bool AdmitLogged(std::uint64_t nBytes);

    // Measures with probe from now on (see wirelet::SetMemoryProbe).
    void SetProbe(wirelet::MemoryProbe probe);
    // Gives up what relief frees before a read waits and while reads wait
    // (wirelet::SetMemoryRelief).
    void SetRelief(wirelet::MemoryRelief relief) { m_relief = std::move(relief); }

private:
    // A held read: its size, the least room that lets it go besides the
    // reserve (what there was when it failed, and its peak on top), and the
    // storage the program had given back when it failed.
    struct Held {
        std::uint64_t nPending;
        std::uint64_t nLeastRoom;
        std::uint64_t nGivenBack;
    };

    void Hold(std::uint64_t nId, Held held);
    bool Allows(const Held& held) const;
    // The timer's pass while reads wait: unparks each one that fits now.
    void OnRecheck();
    void Measure();
    // When nPending bytes do not fit the room measured: gives up what the
    // relief frees and measures again. True when they fit then.
    bool FitsAfterRelief(std::uint64_t nPending);
    bool MeasuredLately() const;
    // Counts what a read of nPending bytes takes against the room measured.
    void Charge(std::uint64_t nPending);

    wirelet::MemoryProbe m_probe;
    wirelet::MemoryRelief m_relief;
    wirelet::MemoryRoom m_room;
    std::chrono::steady_clock::time_point m_tMeasured;
    bool m_bMeasured = false;
    // The sockets whose reads wait.
    std::unordered_map<std::uint64_t, Held> m_held;
    bool m_bReported = false;
    // A read was admitted and has not been held since.
    bool m_bAdmitted = false;
    QTimer* m_pRecheck = nullptr;
};
