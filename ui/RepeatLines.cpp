/*
 * Formats the caption and the log lines of a repeated send from the figures passed in, keeping no
 * state. Copies words the progress for the caption and, through EndLine, for the stopped and
 * failed lines, so a count of 0 reads as no limit in each. The line for a finished repeat is
 * formatted apart and prints its count as it is.
 */
#include "ui/RepeatLines.h"

namespace {

// "3 of 10" with a count, "3" without.
CString Copies(UINT nSent, UINT nCount) {
    CString strCopies;
    if (nCount != 0)
        strCopies.Format("%u of %u", nSent, nCount);
    else
        strCopies.Format("%u", nSent);
    return strCopies;
}

// Leaves off the CR LF because a failure still has its reason to add; each caller ends the line
// itself.
CString EndLine(const char* pszHow, const CString& strTime, const CString& strPeer, UINT nSent,
                UINT nCount, std::uint64_t nBytes) {
    CString strLine;
    strLine.Format("Time:%s - Repeat %s: %s: %s copies sent, %llu bytes", strTime.GetString(),
                   pszHow, strPeer.GetString(), Copies(nSent, nCount).GetString(),
                   static_cast<unsigned long long>(nBytes));
    return strLine;
}

} // namespace

CString RepeatCaption(UINT nSent, UINT nCount, bool bWaiting) {
    CString strCaption;
    // A bare number needs the word: 3 copies without a count read "3 sent", while "3 of 10" stands
    // alone.
    strCaption.Format("Send (repeating, %s%s%s; Ctrl+Shift+S stops)",
                      Copies(nSent, nCount).GetString(), nCount ? "" : " sent",
                      bWaiting ? ", waiting for the peer" : "");
    return strCaption;
}

CString RepeatDoneLine(const CString& strTime, const CString& strPeer, UINT nCount,
                       std::uint64_t nBytes) {
    CString strLine;
    strLine.Format("Time:%s - Repeat Sent To Connection: %s: all %u copies, %llu bytes\r\n",
                   strTime.GetString(), strPeer.GetString(), nCount,
                   static_cast<unsigned long long>(nBytes));
    return strLine;
}

CString RepeatStoppedLine(const CString& strTime, const CString& strPeer, UINT nSent, UINT nCount,
                          std::uint64_t nBytes) {
    return EndLine("Stopped", strTime, strPeer, nSent, nCount, nBytes) + "\r\n";
}

CString RepeatFailedLine(const CString& strTime, const CString& strPeer, UINT nSent, UINT nCount,
                         std::uint64_t nBytes, const CString& strReason) {
    return EndLine("Failed", strTime, strPeer, nSent, nCount, nBytes) + ": " + strReason + "\r\n";
}
