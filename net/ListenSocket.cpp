/*
 * Takes in connections, keeps each in a list under its peer name, and turns what they read and
 * their close into synchronous messages to the owner window. OnAccept gives each connection two
 * callbacks that lead back into this listener, where OnPeerData and OnPeerClosed find the entry by
 * the connection's address when they need its name. Sending goes the other way, from a name
 * through FindByName to the connection. The window can call back in while it handles a message, so
 * what a message carries is a local or a copy, not the list's own entry.
 */
#include "net/ListenSocket.h"

#include "format/DumpFormat.h"
#include "format/LogLines.h"
#include "format/PeerName.h"
#include "format/TimeStamp.h"
#include "net/EndpointEvents.h"
#include "net/PeerClosedEvent.h"
#include "net/PeerSocket.h"
#include "platform/window/WindowHandle.h"

CListenSocket::~CListenSocket() {
    // The connections go first, because their callbacks hold a pointer to this listener.
    m_registry.clear();
    Close();
}

void CListenSocket::SetParams(HWND hOwnerWnd, const CString& strInterface, UINT nPort) {
    m_hOwnerWnd = hOwnerWnd;
    m_strInterface = strInterface;
    m_nPort = nPort;
}

LRESULT CListenSocket::Report(WPARAM nEvent, const void* pPayload) {
    // Only OnPeerData looks at the answer; the other events ignore it.
    return SendMessage(m_hOwnerWnd, WM_SERVER_EVENT, nEvent, reinterpret_cast<LPARAM>(pPayload));
}

CPeerEntry* CListenSocket::FindByName(const CString& strName) {
    // New entries are added at the back, so the first match is the oldest. The pointer returned
    // stays good while other entries come and go, until its own entry is erased.
    for (Registered& registered : m_registry)
        if (registered.entry.m_strName == strName)
            return &registered.entry;
    return nullptr;
}

const CPeerEntry* CListenSocket::FindBySocket(const CPeerSocket& socket) const {
    for (const Registered& registered : m_registry)
        if (registered.pSocket.get() == &socket)
            return &registered.entry;
    return nullptr;
}

void CListenSocket::RemoveByName(const CString& strName) {
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it) {
        if (it->entry.m_strName == strName) {
            // Taken out of the registry first, then closed and freed.
            const std::unique_ptr<CPeerSocket> pSocket = std::move(it->pSocket);
            // strName may be the erased entry's own name, so it is not read after this. The
            // connection is freed on return, when the list no longer holds it.
            m_registry.erase(it);
            return;
        }
    }
}

COutgoing* CListenSocket::OutgoingTo(const CString& strName) {
    CPeerEntry* pEntry = FindByName(strName);
    return pEntry ? &pEntry->m_pSocket->Outgoing() : nullptr;
}

long long CListenSocket::SendTo(const CString& strName, const CString& strText) {
    std::size_t nHandedOver = 0;
    return SendTo(strName, strText, nHandedOver);
}

long long CListenSocket::SendTo(const CString& strName, const CString& strText,
                                std::size_t& rnHandedOver) {
    // Set before the lookup, so an unknown name leaves 0 here as well as in the result.
    rnHandedOver = 0;
    CPeerEntry* pEntry = FindByName(strName);
    if (!pEntry)
        return 0;
    return pEntry->m_pSocket->SendAll(strText.GetString(), strText.GetLength(), rnHandedOver);
}

void CListenSocket::OnAccept(int) {
    auto pSocket = std::make_unique<CPeerSocket>(
        [this](CPeerSocket& socket, const CKeptBytes& read) { return OnPeerData(socket, read); },
        [this](CPeerSocket& socket) { OnPeerClosed(socket); });
    {
        CSocket handOver;
        Accept(handOver);
        pSocket->Attach(handOver.Detach());
    }
    CString strAddress;
    UINT nPort = 0;
    if (!pSocket->GetPeerName(strAddress, nPort))
        return; // nothing could name it, so nothing would ever close it: freed now
    const CString strName = FormatPeerName(strAddress, static_cast<int>(nPort));
    // An older connection of the same name is dropped before the new one is filed, so a name
    // stands for one entry at most.
    RemoveByName(strName);
    CPeerSocket* const pNamed = pSocket.get();
    m_registry.push_back({CPeerEntry(strName, pNamed), std::move(pSocket)});
    // A copy, so the event stays whole even if the window removes the entry during the call.
    const CPeerEntry event = m_registry.back().entry;
    Report(EVENT_CONNECTED, &event);
}

bool CListenSocket::OnPeerData(CPeerSocket& socket, const CKeptBytes& kept) {
    // Taken anew on each call, so a read that was refused and comes again gets the time of the
    // later try.
    const CString strTime = FormatTimeStamp();
    CString strHeader;
    CString strAddress;
    UINT nPort = 0;
    if (socket.GetPeerName(strAddress, nPort)) {
        strHeader.Format(FMT_SERVER_DATA_HEADER, strTime.GetString(), strAddress.GetString(),
                         static_cast<int>(nPort));
    } else if (const CPeerEntry* pEntry = FindBySocket(socket)) {
        // The address can't be read any more (the peer has reset): the entry
        // still names it, and the bytes are shown all the same.
        strHeader.Format(FMT_CLIENT_DATA_HEADER, strTime.GetString(),
                         pEntry->m_strName.GetString());
    } else {
        return true; // nobody to name: the bytes are dropped
    }
    const CRecord read(DumpFormat(), kept.block.Share(), kept.nAt, kept.nCount);
    const CDataEvent readEvent{&read, nullptr};
    // The read goes first: if it is refused, no header has been sent, and the later try sends
    // both.
    if (Report(EVENT_DATA, &readEvent) == EVENT_DATA_REFUSED)
        return false;
    // A log that took the read keeps room in front for the header.
    const CDataEvent headerEvent{nullptr, strHeader.GetString()};
    Report(EVENT_DATA, &headerEvent);
    return true;
}

void CListenSocket::OnPeerClosed(CPeerSocket& socket) {
    const CString strTime = FormatTimeStamp();
    const CPeerEntry* pEntry = FindBySocket(socket);
    if (!pEntry)
        return;
    CPeerClosedEvent event;
    event.m_strName = pEntry->m_strName;
    event.m_strLine.Format(FMT_CLOSED_LINE, strTime.GetString(), event.m_strName.GetString());
    Report(EVENT_CLOSED, &event);
    // pEntry is not used after the report; if the window removed the entry during it, this finds
    // nothing of that name.
    RemoveByName(CString(event.m_strName));
}
