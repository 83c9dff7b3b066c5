#pragma once

#include <string>
#include <string_view>

#include "calendar/holiday_table.h"

namespace morvane {

// The schedule's words, the same in the month window, the terminal and the user's file.

// 休 or 班; empty for an ordinary day.
std::string_view WorkdayMarkText(WorkdayMark mark);

// 2027年放假安排未收录: the days off of the year are not known.
std::string UnknownScheduleText(int year);

}  // namespace morvane
