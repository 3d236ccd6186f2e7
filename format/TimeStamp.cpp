#include "format/TimeStamp.h"

CString FormatTimeStamp() {
    return FormatTimeStamp(CTime::GetCurrentTime());
}

CString FormatTimeStamp(const CTime& time) {
    CString text;
    text.Format("%d:%d:%d", time.GetHour(), time.GetMinute(), time.GetSecond());
    return text;
}
