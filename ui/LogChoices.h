#pragma once
// CLogChoices: what the user chose for the receive log beyond what it always
// shows. All off by default, which leaves the log exactly as it always is;
// nothing is kept between runs.

#include "platform/text/CString.h"
#include "platform/text/WinTypes.h"

struct CLogChoices {
    // Every send puts the bytes the system took in front of the log, under a
    // header that names the peer, as received bytes are.
    BOOL m_bLogSent = FALSE;
    // Every time stamp carries its milliseconds ("9:5:7.042").
    BOOL m_bMilliseconds = FALSE;
    // Every entry is also appended to this file, oldest first; empty: none.
    CString m_strFile;
};
