#pragma once
// CPeerEntry: one entry of the listener's peer registry, pairing a peer name
// with its accepted connection. A copy shares the connection pointer; an entry
// never owns or touches the connection: the registry decides when it is
// closed and freed.

#include "platform/text/CString.h"

class CPeerSocket;

class CPeerEntry {
public:
    CPeerEntry(const CString& strName, CPeerSocket* pSocket)
        : m_strName(strName), m_pSocket(pSocket) {}

    CString m_strName;
    CPeerSocket* m_pSocket;
};
