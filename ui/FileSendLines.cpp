/*
 * Formats the texts that report a file send: a caption while it runs and one log line for each way
 * it can end. The functions keep no state, and each log line ends in CR LF so that it can be put
 * in front of the log as it is.
 */
#include "ui/FileSendLines.h"

namespace {

unsigned long long Count(std::uint64_t n) {
    // std::uint64_t is unsigned long on some platforms, while %llu needs exactly this type in a
    // variable argument list.
    return static_cast<unsigned long long>(n);
}

} // namespace

CString FileProgressCaption(std::uint64_t nSent, std::uint64_t nTotal) {
    // An empty file counts as 100 and avoids a division by zero. The division rounds down, so 999
    // of 1000 bytes show 99%, and 100% appears only once all are sent.
    const unsigned nPercent = nTotal ? static_cast<unsigned>(nSent * 100 / nTotal) : 100;
    CString strCaption;
    strCaption.Format("Send (file: %u%%, %llu of %llu bytes; Ctrl+Shift+X stops)", nPercent,
                      Count(nSent), Count(nTotal));
    return strCaption;
}

CString FileSentLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                     std::uint64_t nTotal) {
    CString strLine;
    strLine.Format("Time:%s - File Sent To Connection: %s: %s, all %llu bytes\r\n",
                   strTime.GetString(), strPeer.GetString(), strFile.GetString(), Count(nTotal));
    return strLine;
}

CString FileCancelledLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                          std::uint64_t nSent, std::uint64_t nTotal) {
    CString strLine;
    strLine.Format("Time:%s - File Send Cancelled: %s: %s, %llu of %llu bytes sent\r\n",
                   strTime.GetString(), strPeer.GetString(), strFile.GetString(), Count(nSent),
                   Count(nTotal));
    return strLine;
}

CString FileFailedLine(const CString& strTime, const CString& strPeer, const CString& strFile,
                       std::uint64_t nSent, std::uint64_t nTotal, const CString& strReason) {
    CString strLine;
    strLine.Format("Time:%s - File Send Failed: %s: %s, %llu of %llu bytes sent: %s\r\n",
                   strTime.GetString(), strPeer.GetString(), strFile.GetString(), Count(nSent),
                   Count(nTotal), strReason.GetString());
    return strLine;
}
