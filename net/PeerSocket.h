#pragma once
// CPeerSocket: one connection accepted by a CListenSocket. It reports what it
// receives and its peer's close to that listener, which owns it: the listener
// closes and frees it when its registry entry goes, which on a close
// notification happens inside the notification itself.

#include "platform/socket/Socket.h"

#include <vector>

class CListenSocket;

class CPeerSocket : public CSocket {
public:
    CPeerSocket() = default;
    ~CPeerSocket() override = default;

    void SetListener(CListenSocket* pListener) { m_pListener = pListener; }

protected:
    // Reads everything pending in one read and hands it to the listener.
    void OnReceive(int nErrorCode) override;
    // Tells the listener, which frees this object before the call returns.
    void OnClose(int nErrorCode) override;

private:
    CListenSocket* m_pListener = nullptr;
    std::vector<unsigned char> m_buffer;
};
