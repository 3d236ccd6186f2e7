#pragma once
// CTime: one reading of the wall clock, seen as local time (time zone and
// daylight saving applied), to the millisecond.

#include <ctime>

class CTime {
public:
    // Reads the clock once.
    static CTime GetCurrentTime();

    explicit CTime(std::time_t t, int nMillisecond = 0) : m_time(t), m_nMillisecond(nMillisecond) {}

    int GetHour() const;                                  // 0 to 23
    int GetMinute() const;                                // 0 to 59
    int GetSecond() const;                                // 0 to 59 (60 on a leap second)
    int GetMillisecond() const { return m_nMillisecond; } // 0 to 999

private:
    std::tm Local() const;
    std::time_t m_time;
    int m_nMillisecond;
};
