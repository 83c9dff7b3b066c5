#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/year_month.h"
#include "tools/almanac_calendar.h"
#include "tools/lunar_month_day.h"

namespace morvane {

// The almanac's forms, each named by the first argument, and their options.
inline constexpr std::string_view kTermsForm = "--terms";
inline constexpr std::string_view kFestivalsForm = "--festivals";
inline constexpr std::string_view kHolidaysForm = "--holidays";
inline constexpr std::string_view kFromLunarForm = "--from-lunar";
inline constexpr std::string_view kMonthForm = "--month";
inline constexpr std::string_view kIcsForm = "--ics";
inline constexpr std::string_view kSouthernXiaonianOption = "--southern-xiaonian";
inline constexpr std::string_view kBirthdayOption = "--birthday";
inline constexpr std::string_view kDaysOffOption = "--days-off";

// What --ics takes at most: every birthday makes an event a year, and the name goes into
// each of them.
inline constexpr std::size_t kMostBirthdays = 1000;
inline constexpr std::size_t kLongestBirthdayName = 256;  // bytes of UTF-8

// A value read from an argument, or the message that refuses the argument.
template <typename Value>
struct Parsed {
    Value value{};
    std::string problem;  // empty when the value was read
};

// Which options a form takes besides its own arguments.
struct FormOptions {
    bool xiaonian = false;      // --southern-xiaonian
    bool calendarFile = false;  // --birthday and --days-off
};

// The arguments of an almanac form after its name: its own options taken out (and the
// problem with the first argument that is wrong), the rest in order.
struct FormArguments {
    std::vector<std::string> positional;
    XiaonianCustom xiaonian = XiaonianCustom::kNorthern;
    std::vector<std::string> birthdays;  // the texts after each --birthday
    bool daysOff = false;                // --days-off
    std::string problem;
};

// An option that the form does not take, or no option at all, is a problem that names it.
FormArguments SplitFormArguments(const std::vector<std::string>& arguments, FormOptions takes);

// Whether an argument is written as an option: a dash and more. No date, year or lunar date
// begins with one.
bool IsWrittenAsOption(std::string_view argument);

// Why an option cannot stand where it does: unknown, or not one of those that `form` takes
// (the form's name, or "a date" for the forms without one).
std::string OptionProblem(std::string_view option, std::string_view form);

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

// The birthdays of the texts after each --birthday (NAME=MONTH-DAY, the name UTF-8 text
// without control characters and no longer than kLongestBirthdayName), each once, in the
// order first given; at most kMostBirthdays of them.
Parsed<std::vector<Birthday>> ParseBirthdays(const std::vector<std::string>& texts);

// The seconds since 1970 of SOURCE_DATE_EPOCH: figures only, up to the end of 9999, which a
// date can be written for.
Parsed<long long> ParseSourceDateEpoch(std::string_view value);

}  // namespace morvane
