/*
 * Takes seconds and milliseconds from a single clock reading; each getter then works out the local
 * time afresh from the stored seconds.
 */
#include "platform/text/CTime.h"

#include <time.h>

CTime CTime::GetCurrentTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return CTime(now.tv_sec, static_cast<int>(now.tv_nsec / 1000000));
}

std::tm CTime::Local() const {
    std::tm parts{};
    localtime_r(&m_time, &parts);
    return parts;
}

int CTime::GetHour() const {
    return Local().tm_hour;
}
int CTime::GetMinute() const {
    return Local().tm_min;
}
int CTime::GetSecond() const {
    return Local().tm_sec;
}
