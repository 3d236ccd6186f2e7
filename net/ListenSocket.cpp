#include "net/ListenSocket.h"

#include "format/HexDump.h"
#include "format/LogLines.h"
#include "format/PeerName.h"
#include "format/TimeStamp.h"
#include "net/EndpointEvents.h"
#include "net/PeerClosedEvent.h"
#include "net/PeerSocket.h"
#include "platform/window/Window.h"

CListenSocket::~CListenSocket() {
    while (!m_registry.empty()) {
        CPeerSocket* pSocket = m_registry.front().m_pSocket;
        m_registry.pop_front();
        Destroy(pSocket);
    }
    Close();
}

void CListenSocket::SetParams(HWND hOwnerWnd, const CString& strInterface, UINT nPort) {
    m_hOwnerWnd = hOwnerWnd;
    m_strInterface = strInterface;
    m_nPort = nPort;
}

void CListenSocket::Destroy(CPeerSocket* pSocket) {
    pSocket->Close();
    delete pSocket;
}

void CListenSocket::Report(WPARAM nEvent, const void* pPayload) {
    SendMessage(m_hOwnerWnd, WM_SERVER_EVENT, nEvent, reinterpret_cast<LPARAM>(pPayload));
}

CPeerEntry* CListenSocket::FindByName(const CString& strName) {
    for (CPeerEntry& entry : m_registry)
        if (entry.m_strName == strName)
            return &entry;
    return nullptr;
}

CPeerEntry* CListenSocket::FindBySocket(const CPeerSocket* pSocket) {
    for (CPeerEntry& entry : m_registry)
        if (entry.m_pSocket == pSocket)
            return &entry;
    return nullptr;
}

void CListenSocket::RemoveByName(const CString& strName) {
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it) {
        if (it->m_strName == strName) {
            CPeerSocket* pSocket = it->m_pSocket;
            m_registry.erase(it);
            Destroy(pSocket);
            return;
        }
    }
}

int CListenSocket::SendTo(const CString& strName, const CString& strText) {
    CPeerEntry* pEntry = FindByName(strName);
    if (!pEntry)
        return 0;
    return pEntry->m_pSocket->Send(strText.GetString(), strText.GetLength());
}

void CListenSocket::OnAccept(int) {
    auto* pSocket = new CPeerSocket;
    pSocket->SetListener(this);
    {
        CSocket handOver;
        Accept(handOver);
        pSocket->Attach(handOver.Detach());
    }
    CString strAddress;
    UINT nPort = 0;
    if (!pSocket->GetPeerName(strAddress, nPort)) {
        // Nothing could name it, so nothing would ever close it: close it now.
        Destroy(pSocket);
        return;
    }
    const CString strName = FormatPeerName(strAddress, static_cast<int>(nPort));
    RemoveByName(strName);
    m_registry.emplace_back(strName, pSocket);
    const CPeerEntry event = m_registry.back();
    Report(EVENT_CONNECTED, &event);
}

void CListenSocket::OnPeerData(CPeerSocket* pSocket, const unsigned char* pData, UINT nCount) {
    const CString strTime = FormatTimeStamp();
    CString strHeader;
    CString strAddress;
    UINT nPort = 0;
    if (pSocket->GetPeerName(strAddress, nPort)) {
        strHeader.Format(FMT_SERVER_DATA_HEADER, strTime.GetString(), strAddress.GetString(),
                         static_cast<int>(nPort));
    } else if (const CPeerEntry* pEntry = FindBySocket(pSocket)) {
        // The address can't be read any more (the peer has reset): the entry
        // still names it, and the bytes are shown all the same.
        strHeader.Format(FMT_CLIENT_DATA_HEADER, strTime.GetString(),
                         pEntry->m_strName.GetString());
    } else {
        return;
    }
    HexDumpInto(pData, nCount, m_strDump);
    Report(EVENT_DATA, m_strDump.GetString());
    Report(EVENT_DATA, strHeader.GetString());
}

void CListenSocket::OnPeerClosed(CPeerSocket* pSocket) {
    const CString strTime = FormatTimeStamp();
    const CPeerEntry* pEntry = FindBySocket(pSocket);
    if (!pEntry) {
        // Not registered: nobody else will free it.
        Destroy(pSocket);
        return;
    }
    CPeerClosedEvent event;
    event.m_strName = pEntry->m_strName;
    event.m_strLine.Format(FMT_CLOSED_LINE, strTime.GetString(), event.m_strName.GetString());
    Report(EVENT_CLOSED, &event);
    RemoveByName(CString(event.m_strName));
}
