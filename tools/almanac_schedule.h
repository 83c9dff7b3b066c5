#pragma once

#include <string>
#include <string_view>

#include "calendar/holiday_schedule.h"

namespace morvane {

// The official schedule with the user's holidays.txt. Each line of the file that cannot be
// read goes to standard error at once, and the rest is read.
HolidaySchedule ReadHolidaySchedule();

// Which years from first to last the schedule does not know, and where to add them:
// "the holidays of 2027 to 2030, 2033 are not known<consequence>: add them to PATH (see the
// manual)". Empty when it knows them all.
std::string UnknownYearsProblem(const HolidaySchedule& schedule, int first, int last,
                                std::string_view consequence);

}  // namespace morvane
