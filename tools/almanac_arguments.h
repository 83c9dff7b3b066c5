#pragma once

#include <string>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/year_month.h"
#include "tools/almanac_calendar.h"
#include "tools/lunar_month_day.h"

namespace morvane {

// A value read from an argument, or the message that refuses the argument.
template <typename Value>
struct Parsed {
    Value value{};
    std::string problem;  // empty when the value was read
};

// The arguments of an almanac form after its name: its own options taken out (and the
// problem with the first one that is wrong), the rest in order.
struct FormArguments {
    std::vector<std::string> positional;
    XiaonianCustom xiaonian = XiaonianCustom::kNorthern;
    std::vector<std::string> birthdays;  // the texts after each --birthday
    bool daysOff = false;                // --days-off
    std::string problem;
};

// --birthday and --days-off are read only where the form takes the calendar file's options.
FormArguments SplitFormArguments(const std::vector<std::string>& arguments,
                                 bool takesCalendarOptions);

struct YearSpan {
    int first, last;
};

// A year of the almanac written YYYY.
Parsed<int> ParseYear(const std::string& text);

// FROM and TO years, FROM not after TO.
Parsed<YearSpan> ParseYearSpan(const std::string& from, const std::string& to);

// A month of the almanac written YYYY-MM.
Parsed<YearMonth> ParseYearMonth(const std::string& text);

// A lunar month and day, as ParseLunarMonthDay reads one.
Parsed<LunarMonthDay> ParseMonthDay(const std::string& text);

// NAME=MONTH-DAY, the name UTF-8 text without control characters.
Parsed<Birthday> ParseBirthday(const std::string& text);

}  // namespace morvane
