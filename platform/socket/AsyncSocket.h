#pragma once
// CAsyncSocket: one non-blocking IPv4 stream socket that turns readiness into
// notifications, delivered one at a time from the event loop as calls of its
// On... operations. The object owns its socket handle and closes it when it is
// destroyed.
//
// Notification rules:
// - read: when bytes are pending; not again until the program has called
//   Receive. A read notification that finds nothing pending is dropped.
// - accept: when a connection is pending; not again until Accept was called.
// - write: once a connect has completed, and after a send was refused for
//   lack of buffer space, once space is free again.
// - connect: once, with the outcome's error code.
// - close: once, when the peer's close or a connection error is seen, and only
//   after the bytes already pending were notified as read.
// - a read whose bytes could not be kept for want of memory waits for memory
//   (HoldReceived), and OnReceive is then called again, whether or not more
//   is pending, to deliver them before anything else of this socket.
// Notifications wait in one first-in-first-out queue shared by all sockets. A
// socket that is closed or detached takes its queued notifications with it, so
// nothing reaches a closed or deleted object; an object may delete itself, or
// be deleted, inside its own notification.

#include "platform/socket/SocketEvents.h" // the notification kinds, FD_READ ...
#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CSocketWatch;

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int SOCK_STREAM = 1;

// The highest TCP port: Create and Connect refuse any port above it.
inline constexpr UINT HIGHEST_PORT = 65535;

// IOCtl command: the number of bytes that can be read without waiting.
inline constexpr long FIONREAD = 0x4004667F;

class CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Makes the socket, registers it for the notification kinds in lEvent and
    // binds it to lpszSocketAddress (a dotted-decimal IPv4 address; null means
    // any local address) and nSocketPort (0: the system chooses). An empty or
    // non-dotted address, or a port above HIGHEST_PORT, fails with WSAEINVAL. On a
    // failed bind the socket is closed again. FALSE on failure, with the error
    // as the last error. A port given here may be bound again at once after
    // the connections that used it were closed (address reuse).
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = FD_ALL_EVENTS,
                const char* lpszSocketAddress = nullptr);
    // Listens, with address reuse (see Create) for the port and for every
    // connection it accepts.
    BOOL Listen(int nConnectionBacklog = 5);

    // Accepts one pending connection into rConnectedSocket, registered for all
    // notification kinds, without waiting. FALSE when none is pending or the
    // accept fails.
    BOOL Accept(CAsyncSocket& rConnectedSocket);

    // Puts a socket handle into this object (which must hold none) and
    // registers it for lEvent. A condition that already holds (bytes pending)
    // is notified anew.
    BOOL Attach(SOCKET hSocket, long lEvent = FD_ALL_EVENTS);
    // Takes the handle out of this object, which then holds none; its
    // notifications stop and its queued ones are dropped.
    SOCKET Detach();

    // Starts a connect to a dotted IPv4 address or a host name (the first IPv4
    // address the name lookup gives). TRUE when it completed at once; otherwise
    // FALSE, with WSAEWOULDBLOCK while it goes on (the outcome comes as a
    // connect notification). An unresolvable name fails with WSAEINVAL before
    // anything else; an object without a socket then fails with WSAENOTSOCK; a
    // port above HIGHEST_PORT fails with WSAEINVAL.
    virtual BOOL Connect(const char* lpszHostAddress, UINT nHostPort);

    // Sends what the socket takes now: the count, or SOCKET_ERROR (WSAEWOULDBLOCK
    // when it takes nothing; a write notification follows once it can).
    virtual long long Send(const void* lpBuf, std::size_t nBufLen, int nFlags = 0);
    // Asks for one write notification once the socket can take bytes (on a
    // later turn of the loop, even when it can now): for a sender that
    // stopped on its own, to let the window breathe, rather than on a
    // refused send.
    void RequestWriteNotification();
    // Reads up to nBufLen bytes: the count, 0 at the end of the stream, or
    // SOCKET_ERROR. Allows the next read notification.
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);

    BOOL GetPeerName(CString& rPeerAddress, UINT& rPeerPort);
    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    // Only FIONREAD is known; anything else fails with WSAEINVAL.
    BOOL IOCtl(long lCommand, unsigned long* lpArgument);

    // Closes the socket; its queued notifications are dropped.
    virtual void Close();

    // What ShutDown ends: this side's sending.
    enum { sends = 1 };
    // Ends this side's sending (nHow: sends): the peer reads the end of the
    // stream after the bytes sent before, while this side goes on reading
    // and is notified of the peer's close as before. Sends fail from then
    // on. FALSE with the error as the last error.
    BOOL ShutDown(int nHow = sends);
    // TRUE once ShutDown ended this side's sending.
    BOOL IsSendShutDown() const { return m_bSendShutDown; }
    // Makes Close abort the connection: the peer gets a reset, and what was
    // not sent yet is dropped. FALSE with the error as the last error.
    BOOL ResetOnClose();

    static int GetLastError();

    SOCKET m_hSocket = INVALID_SOCKET;

protected:
    virtual void OnReceive(int nErrorCode);

    // Called from OnReceive when memory ran out for what it read, which the
    // object keeps: the read waits for memory like one not admitted yet (see
    // CReadGuard; the user is told once per shortage), and once memory allows
    // OnReceive is called again, whether or not more is pending, so that it
    // delivers those bytes before anything else of this socket.
    void HoldReceived();
    // In OnReceive: the bytes the read was admitted for (what was pending
    // when memory was checked for it); a read that takes no more than these
    // takes no more memory than was checked for.
    unsigned long AdmittedBytes() const { return m_nReading; }
    virtual void OnSend(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // Looks a host name up for Connect: true with its first IPv4 address
    // (network byte order). The default asks the system here and now.
    virtual bool LookUpHost(const char* pszHost, std::uint32_t& nAddress);

    // For a socket that waits for one of its own notifications: when set, a
    // notification of this kind ends the wait instead of being queued.
    struct Wait {
        long lEvent = 0;
        bool bDone = false;
        int nError = 0;
    };
    Wait* m_pWait = nullptr;

private:
    enum class State { Idle, Listening, Connecting, Connected, PeerClosed };

    // Called from the event loop (through the watch) when the handle is
    // readable or writable.
    void OnReadable();
    void OnWritable();
    // Hands one notification on: to a wait for it, else into the queue.
    void Notify(long lEvent, int nErrorCode);
    // Calls the On... operation for one notification taken from the queue
    // (the queue calls it through the dispatch this socket registered).
    void Dispatch(long lEvent, int nErrorCode);
    void Register(SOCKET hSocket, long lEvent, State state);
    // False, with WSAENOTSOCK as the last error, when the object holds no socket.
    bool HoldsSocket() const;
    BOOL ReadName(bool bPeer, CString& rAddress, UINT& rPort);
    void Unregister();

    long m_lEvent = 0;
    State m_state = State::Idle;
    bool m_bSendShutDown = false;
    std::uint64_t m_nId = 0;
    // The bytes pending when the read being delivered was admitted, and
    // those of a read held by HoldReceived (0 when none is held).
    unsigned long m_nReading = 0;
    unsigned long m_nHeldRead = 0;
    std::unique_ptr<CSocketWatch> m_pWatch;
};
