#pragma once
// CSocket: a CAsyncSocket whose Connect, Send and Receive wait until they can
// finish. A wait runs a nested event loop on the same thread: windows repaint,
// but input and window commands stay queued, and the notifications of every
// socket are held and delivered in their order of arrival once the outermost
// wait has ended. The notification that ends a wait is consumed by it. A close
// of this socket seen during a wait is held and delivered like the others, so
// the program always learns that the connection ended. Waits have no time
// limit of their own; closing the socket ends a wait in progress on it, and
// its call fails. So does ending the waits early (wirelet::EndWaits,
// NestedWait.h), which leaves the socket as it is: open, with what was handed
// over before still sent, for whoever runs next to close or use.

#include "platform/socket/AsyncSocket.h"

class CSocket : public CAsyncSocket {
public:
    // Connects to a dotted IPv4 address or a host name and waits for the
    // name lookup (on a worker thread, see CNameLookup; it is not ended
    // early), then for the outcome. TRUE when connected; FALSE with the error
    // as the last error (refused, unreachable, the system's time-out, WSAEINTR
    // when the wait was ended early, or as CAsyncSocket::Connect).
    BOOL Connect(const char* lpszHostAddress, UINT nHostPort) override;

    // Hands all nBufLen bytes to the socket, waiting whenever it takes no more:
    // returns nBufLen, or SOCKET_ERROR at the first error (what was handed over
    // before stays sent; WSAEINTR when the wait was ended early). 0 bytes send
    // nothing and return 0 at once.
    long long Send(const void* lpBuf, std::size_t nBufLen, int nFlags = 0) override;
    // The same, and rnHandedOver the bytes the system took: nBufLen after a
    // success, those handed over before the error after a failure.
    long long SendAll(const void* lpBuf, std::size_t nBufLen, std::size_t& rnHandedOver,
                      int nFlags = 0);

    // Reads up to nBufLen bytes, waiting only when nothing is pending: the
    // count, 0 at the end of the stream, or SOCKET_ERROR (WSAEINTR when the
    // wait was ended early).
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;

protected:
    // Looks the name up on a worker thread (CNameLookup) and waits for it
    // like any other wait.
    bool LookUpHost(const char* pszHost, std::uint32_t& nAddress) override;

private:
    // Runs the nested loop until this socket's notification of kind lEvent
    // arrives (consumed), the peer closes, the socket is closed, or the waits
    // are ended early. TRUE with the wait's record in rWait when the call may
    // go on; FALSE when it must fail, with WSAENOTSOCK (the socket was closed)
    // or WSAEINTR (ended early) as the last error.
    BOOL WaitFor(long lEvent, Wait& rWait);
};
