#pragma once

#include <span>
#include <string>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/holiday_schedule.h"
#include "calendar/lunar_to_solar.h"
#include "tools/lunar_month_day.h"

namespace morvane {

// One line a term of a year from 1901 to 2048: the date YYYY-MM-DD, a tab, the term's name, a
// tab, the minute it begins in UTC+8, HH:MM.
void AppendSolarTermLines(std::string& out, int year);

// One line a festival of a year from 1901 to 2048: the date, a tab, the festival's name.
void AppendFestivalLines(std::string& out, int year, XiaonianCustom xiaonian);

// One line a day off or make-up workday, in the days' order: the date, 休 or 班 and the
// holiday, tab-separated, as a user's holidays.txt gives them.
void AppendScheduleLines(std::string& out, std::span<const ScheduledDay> days);

// One line a lunar year from firstYear to lastYear for a yearly lunar date, by the anniversary
// rule (a leap month's date in the ordinary month where the year lacks it, 三十 on 廿九 in a
// month of 29 days): the date, the lunar year and the lunar month and day it falls on,
// tab-separated. A year whose day would lie past the table is left out: the years left out
// come back, in order, each with why.
struct LeftOutYear {
    int year;
    LunarDateFault why;
};
std::vector<LeftOutYear> AppendAnniversaryLines(std::string& out, int firstYear, int lastYear,
                                                const LunarMonthDay& date);

}  // namespace morvane
