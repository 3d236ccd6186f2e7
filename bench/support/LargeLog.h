#pragma once
// A large receive log, made fast: blocks of the log's own form (a server data
// header, the dump of 1 KiB of random bytes, an empty line), as an older
// peer's reads would have left them, put into the window the way its events
// put text in: in front of the log, then the boxes refreshed.

#include "platform/text/CString.h"

#include <chrono>
#include <cstddef>
#include <string>

class CMainDlg;

// The 1 KiB of bytes that every block of the log dumps.
const std::string& LogBlockBytes();

// At least nSize bytes of whole blocks.
CString LogOfSize(std::size_t nSize);

// Puts LogOfSize(nSize) in front of the window's log, refreshes its boxes and
// waits until the receive box has painted the whole log; false (said on the
// output) when it has not within the time.
bool GrowLog(CMainDlg& dlg, std::size_t nSize, std::chrono::seconds timeout);
