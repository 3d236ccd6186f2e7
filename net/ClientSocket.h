#pragma once
// CClientSocket: the one connection that client mode opens itself. It reports
// to its owner window with WM_CLIENT_EVENT: data (everything a read
// delivered, kept as its bytes and shown as their dump), the peer's close,
// and a connect completed outside the
// waiting Connect. It never deletes itself: the window owns it and may close
// and delete it inside its own closed event.

#include "net/Outgoing.h"
#include "net/PendingRead.h"
#include "platform/socket/Socket.h"

class CClientSocket : public CSocket {
public:
    // Where events go; set right after construction.
    void SetOwnerWindow(HWND hOwnerWnd) { m_hOwnerWnd = hOwnerWnd; }
    // What this connection sends on its own: a file, and the texts after it.
    COutgoing& Outgoing() { return m_outgoing; }

protected:
    // Reads everything pending in one read and sends it (a read of no bytes
    // when it delivered nothing). Bytes that memory ran out for are
    // kept and sent again, before anything more is read, once memory allows
    // (CAsyncSocket::HoldReceived).
    void OnReceive(int nErrorCode) override;
    // Sends the connected event, with no text.
    void OnConnect(int nErrorCode) override;
    // Sends the closed event with the peer name (the empty text when the
    // address can't be read any more); the window deletes this object inside
    // that call.
    void OnClose(int nErrorCode) override;
    // Room to send again: the outgoing bytes go on.
    void OnSend(int nErrorCode) override;

private:
    HWND m_hOwnerWnd = nullptr;
    CPendingRead m_read;
    COutgoing m_outgoing{*this};
};
