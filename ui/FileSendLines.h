#pragma once
// What the receive log and the Send group's caption say of a file send: its
// progress while it runs, and how it ended, in a line of its own at the top
// of the log: every byte sent, cancelled or failed after how many.

#include "platform/text/CString.h"

#include <cstdint>

// "Send (file: 45%, 471859200 of 1048576000 bytes; Ctrl+Shift+X stops)".
CString FileProgressCaption(std::uint64_t nSent, std::uint64_t nTotal);

// "Time:<time> - File Sent To Connection: <peer>: <file>, all <n> bytes\r\n".
CString FileSentLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                     std::uint64_t nTotal);
// "Time:<time> - File Send Cancelled: <peer>: <file>, <n> of <total> bytes
// sent\r\n".
CString FileCancelledLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                          std::uint64_t nSent, std::uint64_t nTotal);
// "Time:<time> - File Send Failed: <peer>: <file>, <n> of <total> bytes sent:
// <reason>\r\n".
CString FileFailedLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                       std::uint64_t nSent, std::uint64_t nTotal, const CString& strReason);
