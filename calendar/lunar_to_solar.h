#pragma once

#include "calendar/lunar_date.h"

namespace morvane {

// Why a lunar date has no Gregorian day.
enum class LunarDateFault {
    kNone,
    kYearOutsideTable,  // before lunar 1901 or after lunar 2048
    kNoSuchMonth,       // a month other than 1 to 12
    kNoSuchLeapMonth,   // the year has no leap month of that number
    kNoSuchDay,         // a day other than 1 to 30, or 三十 in a month of 29 days
    kAfterLastDay,      // a day of lunar 2048 after 2048-12-31, where the table ends
};

struct LunarDateDay {
    long long oleDay = 0;  // whole days since 1899-12-30; 0 when there is a fault
    LunarDateFault fault = LunarDateFault::kNone;
};

// The Gregorian day of a lunar date, exactly as written.
LunarDateDay DayOfLunarDate(const LunarDate& date);

// The day that a yearly lunar date (a birthday, an anniversary) falls on in a lunar year: in a
// year without that leap month a leap-month date falls in the ordinary month of its number,
// and 三十 falls on 廿九 where the month has 29 days.
LunarDateDay DayOfLunarAnniversary(int year, int month, int day, bool isLeapMonth);

}  // namespace morvane
