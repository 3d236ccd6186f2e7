#pragma once
// CPeerClosedEvent: what the listener reports when an accepted peer closed its
// connection: the ready-made closed line for the log, and the peer's name.

#include "platform/text/CString.h"

struct CPeerClosedEvent {
    CString m_strLine;
    CString m_strName;
};
