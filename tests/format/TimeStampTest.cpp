#include "format/TimeStamp.h"

#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// The moment at which the local wall clock shows the given time on a winter day.
std::time_t LocalTime(int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 0;
    parts.tm_mday = 15;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

struct TimeStampCase {
    int hour, minute, second;
    const char* expected;
};

} // namespace

TEST(TimeStamp, ShowsLocalHourMinuteSecondWithoutLeadingZeros) {
    const TimeStampCase cases[] = {
        {9, 5, 3, "9:5:3"},   {0, 0, 0, "0:0:0"},       {23, 59, 59, "23:59:59"},
        {13, 0, 0, "13:0:0"}, {10, 10, 10, "10:10:10"}, {12, 30, 7, "12:30:7"},
    };
    for (const TimeStampCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatTimeStamp(CTime(LocalTime(c.hour, c.minute, c.second))), c.expected);
    }
}

TEST(TimeStamp, PresentMomentIsOneReadingOfTheClock) {
    // The stamp must be that of a moment between the two readings around it.
    const std::time_t before = std::time(nullptr);
    const CString stamp = FormatTimeStamp();
    const std::time_t after = std::time(nullptr);
    bool matched = false;
    for (std::time_t t = before; t <= after && !matched; ++t)
        matched = stamp == FormatTimeStamp(CTime(t));
    EXPECT_TRUE(matched) << stamp.GetString();
}
