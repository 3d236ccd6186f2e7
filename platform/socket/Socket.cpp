#include "platform/socket/Socket.h"
#include "NameLookup.h"
#include "platform/socket/LastError.h"
#include "platform/socket/NestedWait.h"

#include <cassert>

// The wait runs on the user interface thread, inside whatever handler called
// Connect, Send or Receive. A nested loop there is dangerous: every handler
// that it dispatches runs in the middle of the caller, which may still use
// this socket and the objects around it afterwards. The steps below keep the
// loop to painting and to the one notification the wait is for.
BOOL CSocket::WaitFor(long lEvent, Wait& rWait) {
    // A second wait on the same socket would take the first one's
    // notification and leave the first waiting for good.
    assert(!m_pWait && "a socket waits for one thing at a time");
    rWait = Wait();
    rWait.lEvent = lEvent;
    // 1. The wait marks itself on the socket: the notification it is for is
    //    handed to it and consumed (Notify) instead of being queued.
    m_pWait = &rWait;
    // 2. While any wait is in progress no socket notification is dispatched
    //    and no window command runs: a handler run in here could close or
    //    delete this socket, or the caller's objects, under the caller. Held
    //    notifications and commands keep their order.
    // 3. The loop sleeps until something happens (no busy polling).
    //    Windows repaint; user input stays queued.
    // 4. Every pass looks at the socket again: a close of it ends a wait for
    //    room or bytes (Notify), and closing it ends any wait, so a wait never
    //    outlives its socket.
    // 5. A command that ends what this wait is for (a send to a peer that
    //    never reads) ends it early instead of being held behind it for good.
    //    It runs after the wait, so the socket is still here when the loop
    //    returns, and the call fails without touching anything but the
    //    socket.
    const bool bDone = WaitInNestedLoop(
        [this, &rWait] { return rWait.bDone || m_hSocket == INVALID_SOCKET; }, WaitEnd::Early);
    // 6. Once the outermost wait is over, the held notifications are
    //    dispatched in the order they arrived, then the held commands run.
    m_pWait = nullptr;
    if (!bDone) {
        SetLastError(WSAEINTR);
        return FALSE;
    }
    if (m_hSocket == INVALID_SOCKET) {
        SetLastError(WSAENOTSOCK);
        return FALSE;
    }
    return TRUE;
}

bool CSocket::LookUpHost(const char* pszHost, std::uint32_t& nAddress) {
    return CNameLookup::Run(pszHost, nAddress);
}

BOOL CSocket::Connect(const char* lpszHostAddress, UINT nHostPort) {
    if (CAsyncSocket::Connect(lpszHostAddress, nHostPort))
        return TRUE;
    if (GetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    Wait wait;
    if (!WaitFor(FD_CONNECT, wait))
        return FALSE;
    SetLastError(wait.nError);
    return wait.nError == 0;
}

long long CSocket::Send(const void* lpBuf, std::size_t nBufLen, int nFlags) {
    std::size_t nHandedOver = 0;
    return SendAll(lpBuf, nBufLen, nHandedOver, nFlags);
}

long long CSocket::SendAll(const void* lpBuf, std::size_t nBufLen, std::size_t& rnHandedOver,
                           int nFlags) {
    const char* p = static_cast<const char*>(lpBuf);
    rnHandedOver = 0;
    while (rnHandedOver < nBufLen) {
        const long long sent = CAsyncSocket::Send(p + rnHandedOver, nBufLen - rnHandedOver, nFlags);
        if (sent == SOCKET_ERROR) {
            Wait wait;
            if (GetLastError() != WSAEWOULDBLOCK || !WaitFor(FD_WRITE, wait))
                return SOCKET_ERROR;
            continue;
        }
        rnHandedOver += static_cast<std::size_t>(sent);
    }
    return static_cast<long long>(nBufLen);
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    for (;;) {
        const int received = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
        if (received != SOCKET_ERROR || GetLastError() != WSAEWOULDBLOCK)
            return received;
        Wait wait;
        if (!WaitFor(FD_READ, wait))
            return SOCKET_ERROR;
    }
}
