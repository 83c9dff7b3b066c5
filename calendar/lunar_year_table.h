#pragma once

#include "calendar/year_month.h"

namespace morvane {

// The lunar years that the table describes, each numbered by the Gregorian year of its first
// day: one past the almanac's last, whose end the almanac's last days lie in.
inline constexpr int kFirstTableYear = kFirstAlmanacYear;
inline constexpr int kLastTableYear = kLastAlmanacYear + 1;

struct MonthLengths {
    int ordinary = 0;
    int leap = 0;  // 0 unless the month is followed by the year's leap month
};

// The lookups answer for the years of the table and the months 1 to 12; anywhere else every
// number they give is 0.

// The month that the year's leap month follows, or 0 when the year has none.
int LeapMonthOf(int year);

MonthLengths LunarMonthLengths(int year, int month);

// Days in the lunar year, the leap month included.
int LunarYearLength(int year);

}  // namespace morvane
