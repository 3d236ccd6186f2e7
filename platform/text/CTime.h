#pragma once
// CTime: one reading of the wall clock, seen as local time (time zone and
// daylight saving applied).

#include <ctime>

class CTime {
public:
    // Reads the clock once.
    static CTime GetCurrentTime();

    explicit CTime(std::time_t t) : m_time(t) {}

    int GetHour() const;   // 0 to 23
    int GetMinute() const; // 0 to 59
    int GetSecond() const; // 0 to 59 (60 on a leap second)

private:
    std::tm Local() const;
    std::time_t m_time;
};
