#pragma once
// CRepeatSend: a repeated send as the main window runs it: the peer it goes
// to, the bytes of one copy, how many copies (0: until stopped) and how many
// milliseconds apart, and how far it got: the copies handed to the
// connection, and those the system took whole.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct CRepeatSend {
    CString m_strTo; // empty while none runs
    BOOL m_bServerMode = TRUE;
    CString m_strBytes;
    UINT m_nCount = 0;
    UINT m_nInterval = 0;
    UINT m_nQueued = 0;
    UINT m_nSent = 0;
    std::uint64_t m_nBytesSent = 0;
    // A tick found the copy before still going out: the next goes once the
    // connection has sent everything.
    BOOL m_bWaiting = FALSE;

    bool IsRunning() const { return !m_strTo.IsEmpty(); }
    bool WantsMore() const { return m_nCount == 0 || m_nQueued < m_nCount; }
    bool IsComplete() const { return m_nCount != 0 && m_nSent >= m_nCount; }
    // The system took nCount more bytes of the copies.
    void CountTaken(std::size_t nCount) {
        m_nBytesSent += nCount;
        const std::size_t nCopy = m_strBytes.GetLength();
        m_nSent = nCopy ? static_cast<UINT>(m_nBytesSent / nCopy) : m_nSent;
    }
};
