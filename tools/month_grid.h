#pragma once

#include <optional>
#include <string>

#include "calendar/festivals.h"
#include "calendar/holiday_schedule.h"

namespace morvane {

struct MonthGridStyle {
    bool colour = false;             // ANSI colours for today, festivals, terms, 休 and 班
    std::optional<long long> today;  // the whole date-time of today, marked when colour is on
    XiaonianCustom xiaonian = XiaonianCustom::kNorthern;
};

// A Gregorian month of 1901 to 2048 as `cal` shows one, Monday first, each week a line of days
// and under it a line of what each day is in the lunar calendar: the lunar day, the month's
// name on 初一, a festival or a term where one falls (the festival first). Each day takes six
// terminal cells, a Chinese character two of them; a day off or a make-up workday has 休 or
// 班 just before its number, and a month of a year the schedule does not know says so under
// the grid, so that no mark is not read as no holiday.
std::string MonthGrid(int year, int month, const HolidaySchedule& schedule,
                      const MonthGridStyle& style);

}  // namespace morvane
