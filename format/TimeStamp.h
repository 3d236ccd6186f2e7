#pragma once
// Time stamps of the receive log: the local wall-clock time of one clock reading
// as hour, minute and second, each without leading zeros ("9:5:3", "23:59:59"),
// and, when the user asks for them, the milliseconds as three digits after a
// point ("9:5:3.042").

#include "platform/text/CString.h"
#include "platform/text/CTime.h"

// Whether every stamp made from now on carries its milliseconds; off at
// start. One choice for the whole log, set by the window.
void SetTimeStampMilliseconds(bool bMilliseconds);
bool TimeStampMilliseconds();

// Reads the clock once and returns that moment's time stamp.
CString FormatTimeStamp();

// Returns the time stamp of the given moment: "%d:%d:%d" of its local hour (0 to
// 23), minute and second, followed by ".%03d" of its millisecond when stamps
// carry milliseconds.
CString FormatTimeStamp(const CTime& time);
