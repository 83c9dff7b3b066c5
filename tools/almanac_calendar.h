#pragma once

#include <string>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/holiday_schedule.h"
#include "tools/icalendar.h"
#include "tools/lunar_month_day.h"

namespace morvane {

struct Birthday {
    std::string name;  // UTF-8 without control characters
    LunarMonthDay date;
};

// The festivals, the solar terms (each with the minute it begins), the days off and make-up
// workdays of daysOff (an empty schedule adds none) and the birthdays (by the anniversary rule)
// of one Gregorian year from 1901 to 2048, in the order of their days. A festival and a term of
// one name on one day, as 清明, are one event of both kinds. Each event's UID is made of its
// day, its kind and its name, so a later file gives the same event the same UID; one name's
// birthdays that fall on one day (闰六月三十 and 六月三十 in a year without the leap month) are
// one event.
std::vector<AllDayEvent> AlmanacEventsOfYear(int year, const std::vector<Birthday>& birthdays,
                                             const HolidaySchedule& daysOff,
                                             XiaonianCustom xiaonian);

}  // namespace morvane
