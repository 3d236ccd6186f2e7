#pragma once
// CListenSocket: the server's listening socket and its registry of accepted
// peers. It accepts every incoming connection into a CPeerSocket, files it
// under its peer name ("address-port") and reports to its owner window with
// WM_SERVER_EVENT: connected, data (a hex dump, then its header line) and
// closed. The registry owns the accepted connections: each is closed and freed
// exactly when its entry leaves the registry (its peer closed, RemoveByName, a
// newer peer of the same name, or the listener's destruction). Only a peer's
// own close is reported; nothing else sends an event.

#include "net/PeerEntry.h"
#include "platform/socket/AsyncSocket.h"
#include "platform/text/CString.h"

#include <list>

class CPeerSocket;

class CListenSocket : public CAsyncSocket {
public:
    CListenSocket() = default;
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
    int SendTo(const CString& strName, const CString& strText);

    CPeerEntry* FindByName(const CString& strName);
    CPeerEntry* FindBySocket(const CPeerSocket* pSocket);

    // Called by an accepted connection with what it read (count 0 when the
    // read delivered nothing): sends the dump, then the data header.
    void OnPeerData(CPeerSocket* pSocket, const unsigned char* pData, UINT nCount);
    // Called by an accepted connection whose peer closed: reports it, then
    // removes the entry, which frees the connection.
    void OnPeerClosed(CPeerSocket* pSocket);

protected:
    void OnAccept(int nErrorCode) override;

private:
    void Report(WPARAM nEvent, const void* pPayload);
    static void Destroy(CPeerSocket* pSocket);

    HWND m_hOwnerWnd = nullptr;
    CString m_strInterface;
    UINT m_nPort = 0;
    std::list<CPeerEntry> m_registry;
    // The dump text of the last data, kept so that its storage serves the next.
    CString m_strDump;
};
