#include "format/TimeStamp.h"

#include <cstdio>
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
    int hour, minute, second, millisecond;
    bool bMilliseconds;
    const char* expected;
};

// Sets whether stamps carry milliseconds for the life of the object, and
// puts the default back afterwards.
class CMillisecondsChoice {
public:
    explicit CMillisecondsChoice(bool bOn) { SetTimeStampMilliseconds(bOn); }
    ~CMillisecondsChoice() { SetTimeStampMilliseconds(false); }
    CMillisecondsChoice(const CMillisecondsChoice&) = delete;
    CMillisecondsChoice& operator=(const CMillisecondsChoice&) = delete;
};

} // namespace

TEST(TimeStamp, ShowsLocalHourMinuteSecondWithoutLeadingZerosAndMillisecondsWhenChosen) {
    const TimeStampCase cases[] = {
        {9, 5, 3, 0, false, "9:5:3"},
        {0, 0, 0, 0, false, "0:0:0"},
        {23, 59, 59, 0, false, "23:59:59"},
        {13, 0, 0, 0, false, "13:0:0"},
        {10, 10, 10, 0, false, "10:10:10"},
        {12, 30, 7, 0, false, "12:30:7"},
        // The default ignores a reading's milliseconds.
        {9, 5, 7, 42, false, "9:5:7"},
        {9, 5, 7, 42, true, "9:5:7.042"},
        {0, 0, 0, 0, true, "0:0:0.000"},
        {23, 59, 59, 999, true, "23:59:59.999"},
        {12, 30, 7, 100, true, "12:30:7.100"},
    };
    for (const TimeStampCase& c : cases) {
        SCOPED_TRACE(c.expected);
        const CMillisecondsChoice choice(c.bMilliseconds);
        EXPECT_EQ(FormatTimeStamp(CTime(LocalTime(c.hour, c.minute, c.second), c.millisecond)),
                  c.expected);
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

TEST(TimeStamp, MillisecondStampsOfSuccessiveReadingsNeverGoBack) {
    const CMillisecondsChoice choice(true);
    // A stamp as milliseconds since midnight.
    const auto secondsOf = [](const CString& stamp) {
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        EXPECT_EQ(
            std::sscanf(stamp.GetString(), "%d:%d:%d.%3d", &hour, &minute, &second, &millisecond),
            4)
            << stamp.GetString();
        return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    };
    int last = secondsOf(FormatTimeStamp());
    bool moved = false;
    for (int i = 0; i < 1000000 && !moved; ++i) {
        const int now = secondsOf(FormatTimeStamp());
        // Midnight starts the day again: a step back of a whole day.
        if (now < last && last - now < 12 * 3600 * 1000)
            FAIL() << now << " after " << last;
        moved = now != last;
        last = now;
    }
    EXPECT_TRUE(moved);
}
