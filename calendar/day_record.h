#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/holiday_schedule.h"
#include "calendar/lunar_date.h"
#include "calendar/ole_date.h"
#include "calendar/solar_terms.h"

namespace morvane {

// Everything the calendar knows of a day, for every view of it: the month window, the
// terminal's month grid and the calendar file.
struct DayRecord {
    long long oleDay = 0;  // whole days since 1899-12-30
    CivilDateTime date;
    std::optional<LunarDate> lunar;           // none outside the lunar table
    std::vector<std::string_view> festivals;  // in the order FestivalsOfYear gives them
    std::optional<TermOfDay> term;            // the solar term that begins on the day
    bool scheduleKnown = false;               // whether the schedule holds the day's year
    WorkdayMark mark = WorkdayMark::kNone;    // kNone also where the schedule is not known
    std::string holiday;                      // of the mark
};

// The records of the days firstDay to lastDay, both included, each day converted once.
std::vector<DayRecord> DayRecords(long long firstDay, long long lastDay,
                                  const HolidaySchedule& schedule,
                                  XiaonianCustom xiaonian = XiaonianCustom::kNorthern);

}  // namespace morvane
