#pragma once
// A large receive log, made fast: entries of the log's own form (a server
// data header, a read kept as its bytes and shown as their dump, an empty
// line), each read's bytes in storage of their own, copies of 1 KiB of
// random bytes, as a peer's reads would have left them; put into the window
// the way its events put text in: in front of the log, then the boxes
// refreshed.

#include "platform/text/CString.h"

#include <chrono>
#include <cstddef>
#include <string>

class CMainDlg;

// The 1 KiB of bytes that every block of the log dumps.
const std::string& LogBlockBytes();

// Reads of nReadSize bytes, at least nReceived bytes in all.
CString LogOfReceived(std::size_t nReceived, std::size_t nReadSize);
// At least nSize characters of entries of 1 KiB reads.
CString LogOfSize(std::size_t nSize);

// Puts LogOfSize(nSize) in front of the window's log, refreshes its boxes and
// waits until the receive box has painted the whole log; false (said on the
// output) when it has not within the time.
bool GrowLog(CMainDlg& dlg, std::size_t nSize, std::chrono::seconds timeout);
// The same for the log strMore.
bool GrowLog(CMainDlg& dlg, const CString& strMore, std::chrono::seconds timeout);
