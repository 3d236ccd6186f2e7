#pragma once
// Time stamps of the receive log: the local wall-clock time of one clock reading
// as hour, minute and second, each without leading zeros ("9:5:3", "23:59:59").

#include "platform/text/CString.h"
#include "platform/text/CTime.h"

// Reads the clock once and returns that moment's time stamp.
CString FormatTimeStamp();

// Returns the time stamp of the given moment: "%d:%d:%d" of its local hour (0 to
// 23), minute and second.
CString FormatTimeStamp(const CTime& time);
