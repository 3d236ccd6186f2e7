#pragma once
// What the Send group's caption and the receive log say of a repeated send:
// how far it got while it runs, and how it ended, in a line of its own at the
// top of the log: every copy sent, stopped or failed after how many.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

#include <cstdint>

// "Send (repeating, 3 of 10; Ctrl+Shift+S stops)", with ", waiting for the
// peer" while the copy before has not gone; "3 sent" without a count.
CString RepeatCaption(UINT nSent, UINT nCount, bool bWaiting);

// "Time:<time> - Repeat Sent To Connection: <peer>: all <n> copies, <bytes>
// bytes\r\n".
CString RepeatDoneLine(const CString& strTime, const CString& strPeer, UINT nCount,
                       std::uint64_t nBytes);
// "Time:<time> - Repeat Stopped: <peer>: <n> of <count> copies sent, <bytes>
// bytes\r\n" ("<n> copies sent" without a count). A copy cut short counts
// in the bytes only.
CString RepeatStoppedLine(const CString& strTime, const CString& strPeer, UINT nSent, UINT nCount,
                          std::uint64_t nBytes);
// The same as "Repeat Failed", followed by ": <reason>".
CString RepeatFailedLine(const CString& strTime, const CString& strPeer, UINT nSent, UINT nCount,
                         std::uint64_t nBytes, const CString& strReason);
