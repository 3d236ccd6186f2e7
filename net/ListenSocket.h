#pragma once
// CListenSocket: the server's listening socket and its registry of accepted
// peers. It accepts every incoming connection into a CPeerSocket, files it
// under its peer name ("address-port") and reports to its owner window with
// WM_SERVER_EVENT: connected, data (a hex dump, then its header line) and
// closed. The registry owns the accepted connections (each reports its data and
// its close back through callbacks set here): each is closed and freed
// exactly when its entry leaves the registry (its peer closed, RemoveByName, a
// newer peer of the same name, or the listener's destruction). Only a peer's
// own close is reported; nothing else sends an event.

#include "net/PeerEntry.h"
#include "net/PeerSocket.h"
#include "platform/socket/AsyncSocket.h"
#include "platform/text/CString.h"

#include <list>
#include <memory>

class CListenSocket : public CAsyncSocket {
public:
    // Closes and frees every registered connection, then the listening socket.
    ~CListenSocket() override;

    // Where events go, and the interface and port the window binds to.
    void SetParams(HWND hOwnerWnd, const CString& strInterface, UINT nPort);

    // Closes and frees the connection of the oldest entry named exactly
    // strName and removes the entry; nothing when no entry has that name.
    void RemoveByName(const CString& strName);
    // Sends the text's bytes (no terminator) on the connection of the entry
    // named exactly strName, waiting until all are handed over: the count sent,
    // SOCKET_ERROR on a send error, 0 when no entry has that name.
    long long SendTo(const CString& strName, const CString& strText);
    // The same, and rnHandedOver the bytes the system took (see
    // CSocket::SendAll); 0 when no entry has that name.
    long long SendTo(const CString& strName, const CString& strText, std::size_t& rnHandedOver);

    // What the connection of the oldest entry named exactly strName sends on
    // its own; null when no entry has that name.
    COutgoing* OutgoingTo(const CString& strName);
    // The oldest entry named exactly strName; null when there is none.
    CPeerEntry* FindByName(const CString& strName);

protected:
    void OnAccept(int nErrorCode) override;

private:
    // An entry and the connection it names, which the registry owns.
    struct Registered {
        CPeerEntry entry;
        std::unique_ptr<CPeerSocket> pSocket;
    };

    // What an accepted connection read (count 0 when the read delivered
    // nothing), the bytes at the start of block: sends the read, kept as its
    // bytes, then the data header. False when the window refused the read for
    // want of memory: nothing was logged, and the connection reports the
    // bytes again later.
    bool OnPeerData(CPeerSocket& socket, const CKeptBytes& kept);
    // An accepted connection's peer closed: reports it, then removes the
    // entry, which frees the connection.
    void OnPeerClosed(CPeerSocket& socket);

    const CPeerEntry* FindBySocket(const CPeerSocket& socket) const;
    LRESULT Report(WPARAM nEvent, const void* pPayload);

    HWND m_hOwnerWnd = nullptr;
    CString m_strInterface;
    UINT m_nPort = 0;
    std::list<Registered> m_registry;
};
