#include "platform/socket/AsyncSocket.h"
#include "NotificationQueue.h"
#include "ReadGuard.h"
#include "SocketCalls.h"
#include "SocketWatch.h"
#include "platform/socket/LastError.h"

#include <string>

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() {
    if (m_hSocket != INVALID_SOCKET)
        CAsyncSocket::Close();
}

int CAsyncSocket::GetLastError() {
    return ::GetLastError();
}

bool CAsyncSocket::HoldsSocket() const {
    if (m_hSocket != INVALID_SOCKET)
        return true;
    SetLastError(WSAENOTSOCK);
    return false;
}

void CAsyncSocket::Register(SOCKET hSocket, long lEvent, State state) {
    m_hSocket = hSocket;
    m_lEvent = lEvent;
    m_state = state;
    m_nId = CNotificationQueue::Instance().Register(
        [this](long lQueued, int nErrorCode) { Dispatch(lQueued, nErrorCode); });
    m_pWatch = std::make_unique<CSocketWatch>(
        hSocket, [this] { OnReadable(); }, [this] { OnWritable(); });
    if (state == State::Connected)
        m_pWatch->ArmRead(true);
}

void CAsyncSocket::Unregister() {
    CNotificationQueue::Instance().Unregister(m_nId);
    m_nId = 0;
    m_pWatch.reset();
    m_state = State::Idle;
    if (m_pWait)
        m_pWait->bDone = true;
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent,
                          const char* lpszSocketAddress) {
    if (nSocketType != SOCK_STREAM || nSocketPort > HIGHEST_PORT) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    SocketCalls::Address address = 0;
    if (lpszSocketAddress && !SocketCalls::ParseDotted(lpszSocketAddress, address)) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    const int fd = SocketCalls::OpenStream();
    if (fd < 0)
        return FALSE;
    // A socket bound to a port of the program's choosing is a listener to be:
    // listening again on the port must work at once, even while connections
    // that the last listener accepted are still held by the system. A port
    // the system chooses is left alone, so that it never hands out one in use.
    if (nSocketPort != 0)
        SocketCalls::AllowAddressReuse(fd);
    if (SocketCalls::Bind(fd, address, static_cast<std::uint16_t>(nSocketPort)) != 0) {
        const int error = ::GetLastError();
        SocketCalls::CloseHandle(fd);
        SetLastError(error);
        return FALSE;
    }
    Register(fd, lEvent, State::Idle);
    return TRUE;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog) {
    if (!HoldsSocket())
        return FALSE;
    // The connections it accepts inherit the setting: once closed, they then
    // don't stand in the way of a new listener on this port.
    SocketCalls::AllowAddressReuse(m_hSocket);
    if (SocketCalls::Listen(m_hSocket, nConnectionBacklog) != 0)
        return FALSE;
    m_state = State::Listening;
    m_pWatch->ArmRead(true);
    return TRUE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket) {
    if (!HoldsSocket())
        return FALSE;
    // The next pending connection may be notified again from now on.
    if (m_state == State::Listening)
        m_pWatch->ArmRead(true);
    const int fd = SocketCalls::Accept(m_hSocket);
    if (fd < 0)
        return FALSE;
    if (!rConnectedSocket.Attach(fd)) {
        SocketCalls::CloseHandle(fd);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent) {
    if (hSocket == INVALID_SOCKET || m_hSocket != INVALID_SOCKET) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    const bool bListening = SocketCalls::IsListening(hSocket);
    Register(hSocket, lEvent, bListening ? State::Listening : State::Connected);
    if (bListening)
        m_pWatch->ArmRead(true);
    return TRUE;
}

SOCKET CAsyncSocket::Detach() {
    const SOCKET hSocket = m_hSocket;
    if (hSocket != INVALID_SOCKET)
        Unregister();
    m_hSocket = INVALID_SOCKET;
    return hSocket;
}

void CAsyncSocket::Close() {
    if (m_hSocket == INVALID_SOCKET)
        return;
    // The watch goes before the handle: the event loop must not watch a
    // closed descriptor.
    const SOCKET hSocket = m_hSocket;
    Unregister();
    m_hSocket = INVALID_SOCKET;
    m_bSendShutDown = false;
    SocketCalls::CloseHandle(hSocket);
}

BOOL CAsyncSocket::ShutDown(int nHow) {
    if (nHow != sends) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    if (!HoldsSocket() || SocketCalls::ShutDownSends(m_hSocket) != 0)
        return FALSE;
    m_bSendShutDown = true;
    return TRUE;
}

BOOL CAsyncSocket::ResetOnClose() {
    return HoldsSocket() && SocketCalls::ResetOnClose(m_hSocket) == 0 ? TRUE : FALSE;
}

BOOL CAsyncSocket::Connect(const char* lpszHostAddress, UINT nHostPort) {
    SocketCalls::Address address = 0;
    if (!SocketCalls::ParseDotted(lpszHostAddress, address) &&
        !LookUpHost(lpszHostAddress, address)) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    if (!HoldsSocket())
        return FALSE;
    if (nHostPort > HIGHEST_PORT) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    if (SocketCalls::Connect(m_hSocket, address, static_cast<std::uint16_t>(nHostPort)) == 0) {
        m_state = State::Connected;
        m_pWatch->ArmRead(true);
        Notify(FD_WRITE, 0);
        return TRUE;
    }
    if (::GetLastError() == WSAEWOULDBLOCK) {
        m_state = State::Connecting;
        m_pWatch->ArmWrite(true);
    }
    return FALSE;
}

long long CAsyncSocket::Send(const void* lpBuf, std::size_t nBufLen, int) {
    if (!HoldsSocket())
        return SOCKET_ERROR;
    const long sent = SocketCalls::Send(m_hSocket, lpBuf, nBufLen);
    if (sent < 0) {
        // Refused for lack of room: say so once there is room again.
        if (::GetLastError() == WSAEWOULDBLOCK)
            m_pWatch->ArmWrite(true);
        return SOCKET_ERROR;
    }
    return sent;
}

void CAsyncSocket::RequestWriteNotification() {
    if (HoldsSocket() && m_state != State::Connecting)
        m_pWatch->ArmWrite(true);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int) {
    if (!HoldsSocket())
        return SOCKET_ERROR;
    const long received =
        SocketCalls::Receive(m_hSocket, lpBuf, nBufLen > 0 ? static_cast<std::size_t>(nBufLen) : 0);
    // Reading allows the next read notification (or, at the end of the
    // stream, the close notification).
    if (m_state == State::Connected)
        m_pWatch->ArmRead(true);
    return received < 0 ? SOCKET_ERROR : static_cast<int>(received);
}

bool CAsyncSocket::LookUpHost(const char* pszHost, std::uint32_t& nAddress) {
    return SocketCalls::Resolve(pszHost, nAddress);
}

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort) {
    return ReadName(true, rPeerAddress, rPeerPort);
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
    return ReadName(false, rSocketAddress, rSocketPort);
}

BOOL CAsyncSocket::ReadName(bool bPeer, CString& rAddress, UINT& rPort) {
    if (!HoldsSocket())
        return FALSE;
    std::string address;
    unsigned port = 0;
    const bool bRead = bPeer ? SocketCalls::PeerName(m_hSocket, address, port)
                             : SocketCalls::LocalName(m_hSocket, address, port);
    if (!bRead)
        return FALSE;
    rAddress = CString(address);
    rPort = port;
    return TRUE;
}

BOOL CAsyncSocket::IOCtl(long lCommand, unsigned long* lpArgument) {
    if (!HoldsSocket())
        return FALSE;
    if (lCommand != FIONREAD || !lpArgument) {
        SetLastError(WSAEINVAL);
        return FALSE;
    }
    return SocketCalls::PendingBytes(m_hSocket, *lpArgument) == 0;
}

void CAsyncSocket::OnReadable() {
    if (m_state == State::Listening) {
        m_pWatch->ArmRead(false);
        Notify(FD_ACCEPT, 0);
        return;
    }
    int error = 0;
    switch (SocketCalls::Probe(m_hSocket, error)) {
    case SocketCalls::ReadState::Data:
        m_pWatch->ArmRead(false);
        Notify(FD_READ, 0);
        break;
    case SocketCalls::ReadState::EndOfStream:
        m_pWatch->ArmRead(false);
        m_state = State::PeerClosed;
        Notify(FD_CLOSE, 0);
        break;
    case SocketCalls::ReadState::Failed:
        m_pWatch->ArmRead(false);
        m_state = State::PeerClosed;
        Notify(FD_CLOSE, error);
        break;
    case SocketCalls::ReadState::Nothing:
        break;
    }
}

void CAsyncSocket::OnWritable() {
    m_pWatch->ArmWrite(false);
    if (m_state != State::Connecting) {
        Notify(FD_WRITE, 0);
        return;
    }
    const int error = SocketCalls::TakeError(m_hSocket);
    m_state = error == 0 ? State::Connected : State::Idle;
    if (error == 0)
        m_pWatch->ArmRead(true);
    Notify(FD_CONNECT, error);
    if (error == 0)
        Notify(FD_WRITE, 0);
}

void CAsyncSocket::Notify(long lEvent, int nErrorCode) {
    if (m_pWait && !m_pWait->bDone) {
        if (m_pWait->lEvent == lEvent) {
            m_pWait->bDone = true;
            m_pWait->nError = nErrorCode;
            return; // consumed by the wait
        }
        // A close ends a wait for data or room, which then finds the end of
        // the stream or the error itself; it is still delivered afterwards.
        if (lEvent == FD_CLOSE && m_pWait->lEvent != FD_CONNECT)
            m_pWait->bDone = true;
    }
    if (m_lEvent & lEvent)
        CNotificationQueue::Instance().Post(m_nId, lEvent, nErrorCode);
}

void CAsyncSocket::Dispatch(long lEvent, int nErrorCode) {
    switch (lEvent) {
    case FD_READ: {
        // Bytes notified earlier may have been read since by another call;
        // bytes held from a read that ran out of memory go out all the same.
        unsigned long pending = m_nHeldRead;
        if (pending == 0 && nErrorCode == 0 && (!IOCtl(FIONREAD, &pending) || pending == 0)) {
            if (m_state == State::Connected)
                m_pWatch->ArmRead(true);
            return;
        }
        // Too little memory for what the read would add: it waits, parked,
        // and comes again when memory allows (CReadGuard).
        if (nErrorCode == 0 && !CReadGuard::Instance().Admit(m_nId, pending))
            return;
        m_nHeldRead = 0;
        m_nReading = pending;
        OnReceive(nErrorCode);
        return;
    }
    case FD_WRITE:
        OnSend(nErrorCode);
        return;
    case FD_ACCEPT:
        OnAccept(nErrorCode);
        return;
    case FD_CONNECT:
        OnConnect(nErrorCode);
        return;
    case FD_CLOSE:
        OnClose(nErrorCode);
        return;
    default:
        return;
    }
}

void CAsyncSocket::HoldReceived() {
    m_nHeldRead = m_nReading;
    CReadGuard::Instance().HoldFailed(m_nId, m_nReading);
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
