/*
 * Makes blocking connect, send and receive calls out of the non-blocking ones. A call that ends in
 * WSAEWOULDBLOCK waits in a nested event loop for its notification; Send and Receive then try
 * again, while Connect takes its result from the notification. Other code runs inside that loop
 * and may close the socket, so m_hSocket is tested after each wait before the socket is used
 * again.
 */
#include "platform/Socket.h"
#include "platform/LastError.h"
#include "platform/NameLookup.h"
#include "platform/NestedWait.h"
#include "platform/SocketCalls.h"

#include <cassert>

CSocket::Wait CSocket::WaitFor(long lEvent) {
    // m_pWait holds the address of a local variable here: a second wait on the same socket would
    // replace it, then null it under the first.
    assert(!m_pWait && "a socket waits for one thing at a time");
    Wait wait;
    wait.lEvent = lEvent;
    m_pWait = &wait;
    // The socket's notifications mark the wait done, and so does closing the
    // socket.
    WaitInNestedLoop([this, &wait] { return wait.bDone || m_hSocket == INVALID_SOCKET; });
    m_pWait = nullptr;
    return wait;
}

BOOL CSocket::Connect(const char* lpszHostAddress, UINT nHostPort) {
    SocketCalls::Address address = 0;
    // The name lookup runs only for text that is not a dotted address.
    if (!SocketCalls::ParseDotted(lpszHostAddress, address) &&
        !CNameLookup::Run(lpszHostAddress, address)) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    if (ConnectTo(address, nHostPort))
        return TRUE;
    if (GetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    const Wait wait = WaitFor(FD_CONNECT);
    if (m_hSocket == INVALID_SOCKET) {
        SetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // Runs on success too, leaving the last error at 0.
    SetLastError(wait.nError);
    return wait.nError == 0;
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    const char* p = static_cast<const char*>(lpBuf);
    int nLeft = nBufLen;
    while (nLeft > 0) {
        const int sent = CAsyncSocket::Send(p, nLeft, nFlags);
        if (sent == SOCKET_ERROR) {
            if (GetLastError() != WSAEWOULDBLOCK)
                return SOCKET_ERROR;
            // The wait's own result is not needed: the repeated send reports an error itself.
            WaitFor(FD_WRITE);
            if (m_hSocket == INVALID_SOCKET) {
                SetLastError(WSAENOTSOCK);
                return SOCKET_ERROR;
            }
            continue;
        }
        p += sent;
        nLeft -= sent;
    }
    // A zero or negative length sends nothing and gives 0.
    return nBufLen > 0 ? nBufLen : 0;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    for (;;) {
        const int received = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
        if (received != SOCKET_ERROR || GetLastError() != WSAEWOULDBLOCK)
            return received;
        WaitFor(FD_READ);
        if (m_hSocket == INVALID_SOCKET) {
            SetLastError(WSAENOTSOCK);
            return SOCKET_ERROR;
        }
    }
}
