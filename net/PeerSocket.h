#pragma once
// CPeerSocket: one connection accepted by a CListenSocket, which owns it. It
// reports what it receives and its peer's close to the callbacks that the
// listener set; the listener closes and frees it when its registry entry goes,
// which on a close report happens inside the report itself.

#include "net/Outgoing.h"
#include "net/PendingRead.h"
#include "platform/socket/Socket.h"

#include <functional>

class CPeerSocket : public CSocket {
public:
    // With what one read delivered, the nCount bytes at the start of block
    // (count 0 when it delivered nothing), whose storage the report may keep:
    // false when memory ran out before the bytes were taken, and nothing of
    // them was kept (they are then reported again later).
    using DataReport = std::function<bool(CPeerSocket&, const CKeptBytes& read)>;
    // Once, when the peer closed; this object may be freed inside the call.
    using ClosedReport = std::function<void(CPeerSocket&)>;

    CPeerSocket(DataReport onData, ClosedReport onClosed)
        : m_onData(std::move(onData)), m_onClosed(std::move(onClosed)) {}

    // What this connection sends on its own: a file, and the texts after it.
    COutgoing& Outgoing() { return m_outgoing; }

protected:
    // Reads everything pending in one read and reports it. Bytes that memory
    // ran out for are kept and reported again, before anything more is read,
    // once memory allows (CAsyncSocket::HoldReceived).
    void OnReceive(int nErrorCode) override;
    // Reports the close; this object is freed before the call returns.
    void OnClose(int nErrorCode) override;
    // Room to send again: the outgoing bytes go on.
    void OnSend(int nErrorCode) override;

private:
    DataReport m_onData;
    ClosedReport m_onClosed;
    CPendingRead m_read;
    COutgoing m_outgoing{*this};
};
