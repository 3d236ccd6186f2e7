/*
 * Turns a clock reading into log text. A shared flag, read at each call, decides whether
 * milliseconds follow, so changing it leaves earlier stamps alone.
 */
#include "format/TimeStamp.h"

namespace {

// Used on the user interface thread only, like the log.
bool g_bMilliseconds = false;

} // namespace

void SetTimeStampMilliseconds(bool bMilliseconds) {
    g_bMilliseconds = bMilliseconds;
}

bool TimeStampMilliseconds() {
    return g_bMilliseconds;
}

CString FormatTimeStamp() {
    // One reading supplies every field, so they can't come from different seconds.
    return FormatTimeStamp(CTime::GetCurrentTime());
}

CString FormatTimeStamp(const CTime& time) {
    CString text;
    if (g_bMilliseconds)
        text.Format("%d:%d:%d.%03d", time.GetHour(), time.GetMinute(), time.GetSecond(),
                    time.GetMillisecond());
    else
        text.Format("%d:%d:%d", time.GetHour(), time.GetMinute(), time.GetSecond());
    return text;
}
