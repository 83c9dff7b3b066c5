#include "tools/almanac_commands.h"

#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "calendar/lunar_to_solar.h"
#include "calendar/lunar_year_table.h"
#include "calendar/ole_date.h"
#include "runtime/console/console.h"
#include "runtime/time/datetime.h"
#include "tools/almanac_arguments.h"
#include "tools/almanac_calendar.h"
#include "tools/almanac_lines.h"
#include "tools/almanac_schedule.h"
#include "tools/icalendar.h"
#include "tools/month_grid.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

using Arguments = std::vector<std::string>;

std::string WrongCount(const Arguments& arguments, std::string_view wanted) {
    return arguments[0] + " takes " + std::string(wanted) + " (see --help)";
}

Outcome Success(std::string out) {
    return {0, std::move(out), ""};
}

Outcome Refusal(const std::string& problem) {
    return Failure(kBadArgument, problem);
}

// The arguments of a form that takes one YEAR; the problem comes in the year's.
std::pair<FormArguments, Parsed<int>> OneYearArguments(const Arguments& arguments,
                                                       FormOptions takes) {
    FormArguments split = SplitFormArguments(arguments, takes);
    if (!split.problem.empty()) {
        return {split, {0, split.problem}};
    }
    if (split.positional.size() != 1) {
        return {split, {0, WrongCount(arguments, "one YEAR")}};
    }
    return {split, ParseYear(split.positional[0])};
}

// A form that takes one YEAR and lists what the year holds.
template <typename AppendLines>
Outcome OneYearForm(const Arguments& arguments, FormOptions takes, AppendLines appendLines) {
    const auto [split, year] = OneYearArguments(arguments, takes);
    if (!year.problem.empty()) {
        return Refusal(year.problem);
    }
    std::string out;
    appendLines(out, year.value, split.xiaonian);
    return Success(out);
}

Outcome Terms(const Arguments& arguments) {
    return OneYearForm(arguments, {}, [](std::string& out, int year, XiaonianCustom) {
        AppendSolarTermLines(out, year);
    });
}

Outcome Festivals(const Arguments& arguments) {
    return OneYearForm(arguments, {.xiaonian = true}, AppendFestivalLines);
}

Outcome Holidays(const Arguments& arguments) {
    const Parsed<int> year = OneYearArguments(arguments, {}).second;
    if (!year.problem.empty()) {
        return Refusal(year.problem);
    }
    const HolidaySchedule schedule = ReadHolidaySchedule();
    const std::string unknown = UnknownYearsProblem(schedule, year.value, year.value, "");
    if (!unknown.empty()) {
        return Failure(kScheduleNotKnown, unknown);
    }
    std::string out;
    AppendScheduleLines(out, schedule.DaysOfYear(year.value));
    return Success(out);
}

std::string LeapMonthNote(int year) {
    const int leapMonth = LeapMonthOf(year);
    return leapMonth == 0 ? "it has none" : "its leap month is " + LunarMonthName(leapMonth, true);
}

std::string FaultMessage(LunarDateFault fault, int year, const LunarMonthDay& date) {
    const std::string written = std::to_string(year) + " " + LunarMonthDayText(date);
    switch (fault) {
        case LunarDateFault::kNoSuchLeapMonth:
            return "lunar " + std::to_string(year) + " has no " + LunarMonthName(date.month, true) +
                   ": " + LeapMonthNote(year);
        case LunarDateFault::kNoSuchDay:
            return written + " does not exist: " + LunarMonthName(date.month, date.isLeapMonth) +
                   " of lunar " + std::to_string(year) + " has 29 days";
        case LunarDateFault::kAfterLastDay:
            return written + " falls after 2048-12-31, where the table ends";
        default:
            break;
    }
    return written + " is outside the lunar years 1901 to 2048";
}

Outcome FromLunar(const Arguments& arguments) {
    const FormArguments split = SplitFormArguments(arguments, {});
    if (!split.problem.empty()) {
        return Refusal(split.problem);
    }
    const Arguments& given = split.positional;
    if (given.size() != 2 && given.size() != 3) {
        return Refusal(WrongCount(arguments, "YEAR MONTH-DAY or FROM TO MONTH-DAY"));
    }
    const Parsed<LunarMonthDay> date = ParseMonthDay(given.back());
    if (!date.problem.empty()) {
        return Refusal(date.problem);
    }
    std::string out;
    if (given.size() == 3) {
        const Parsed<YearSpan> span = ParseYearSpan(given[0], given[1]);
        if (!span.problem.empty()) {
            return Refusal(span.problem);
        }
        Outcome outcome;
        for (const LeftOutYear& left :
             AppendAnniversaryLines(outcome.out, span.value.first, span.value.last, date.value)) {
            outcome.exitCode = kSomeYearsNotGiven;
            outcome.error += std::string(kProgram) + FaultMessage(left.why, left.year, date.value) +
                             ", so that year is left out\n";
        }
        return outcome;
    }
    const Parsed<int> year = ParseYear(given[0]);
    if (!year.problem.empty()) {
        return Refusal(year.problem);
    }
    const LunarDateDay day =
        DayOfLunarDate({year.value, date.value.month, date.value.day, date.value.isLeapMonth});
    if (day.fault != LunarDateFault::kNone) {
        return Refusal(FaultMessage(day.fault, year.value, date.value));
    }
    AppendIsoDate(out, day.oleDay);
    out += '\n';
    return Success(out);
}

// Colour only for a person at a terminal who has not asked for none (https://no-color.org).
bool UsesColour() {
    const char* const noColour = std::getenv("NO_COLOR");
    return StandardOutputIsTerminal() && (noColour == nullptr || *noColour == '\0');
}

Outcome Month(const Arguments& arguments) {
    const FormArguments split = SplitFormArguments(arguments, {.xiaonian = true});
    if (!split.problem.empty()) {
        return Refusal(split.problem);
    }
    if (split.positional.size() > 1) {
        return Refusal(WrongCount(arguments, "at most one YYYY-MM"));
    }
    const CivilDateTime today = SplitOleDate(CurrentDateTime()).value();
    YearMonth shown{today.year, today.month};
    if (!split.positional.empty()) {
        const Parsed<YearMonth> asked = ParseYearMonth(split.positional[0]);
        if (!asked.problem.empty()) {
            return Refusal(asked.problem);
        }
        shown = asked.value;
    } else if (today.year < kFirstAlmanacYear || today.year > kLastAlmanacYear) {
        return Failure(kTodayOutOfRange, "today is outside 1901 to 2048");
    }
    MonthGridStyle style;
    style.colour = UsesColour();
    style.today = OleDayNumber(today.year, today.month, today.day);
    style.xiaonian = split.xiaonian;
    return Success(MonthGrid(shown.year, shown.month, ReadHolidaySchedule(), style));
}

// DTSTAMP: now, or SOURCE_DATE_EPOCH where it is set, so that a file can be made again the
// same to the byte (https://reproducible-builds.org/specs/source-date-epoch/).
Parsed<std::string> StampUtc() {
    long long seconds = static_cast<long long>(std::time(nullptr));
    if (const char* const fixed = std::getenv("SOURCE_DATE_EPOCH")) {
        const Parsed<long long> epoch = ParseSourceDateEpoch(fixed);
        if (!epoch.problem.empty()) {
            return {"", epoch.problem};
        }
        seconds = epoch.value;
    }
    constexpr long long kSecondsPerDay = 86400;
    const long long day = OleDayNumber(1970, 1, 1) + seconds / kSecondsPerDay;
    const long long second = seconds % kSecondsPerDay;
    std::string stamp;
    AppendIsoDate(stamp, day, true);
    stamp += 'T';
    AppendNumber(stamp, static_cast<int>(second / 3600), 2);
    AppendNumber(stamp, static_cast<int>(second / 60 % 60), 2);
    AppendNumber(stamp, static_cast<int>(second % 60), 2);
    stamp += 'Z';
    return {stamp, ""};
}

// The file goes out a year at a time as it is made, so that a long span with many birthdays
// never has to be held whole.
Outcome Ics(const Arguments& arguments) {
    const FormArguments split =
        SplitFormArguments(arguments, {.xiaonian = true, .calendarFile = true});
    if (!split.problem.empty()) {
        return Refusal(split.problem);
    }
    if (split.positional.size() != 2) {
        return Refusal(WrongCount(arguments, "FROM-YEAR TO-YEAR"));
    }
    const Parsed<YearSpan> span = ParseYearSpan(split.positional[0], split.positional[1]);
    if (!span.problem.empty()) {
        return Refusal(span.problem);
    }
    const Parsed<std::vector<Birthday>> birthdays = ParseBirthdays(split.birthdays);
    if (!birthdays.problem.empty()) {
        return Refusal(birthdays.problem);
    }
    const Parsed<std::string> stamp = StampUtc();
    if (!stamp.problem.empty()) {
        return Refusal(stamp.problem);
    }
    const auto [first, last] = span.value;
    Outcome outcome;
    HolidaySchedule daysOff;
    if (split.daysOff) {
        daysOff = ReadHolidaySchedule();
        const std::string unknown = UnknownYearsProblem(
            daysOff, first, last, ", so the file has none of their 休 and 班 days");
        if (!unknown.empty()) {
            outcome.error = std::string(kProgram) + unknown + "\n";
        }
    }
    std::string part;
    AppendCalendarStart(part);
    for (int year = first; year <= last; ++year) {
        for (const AllDayEvent& event :
             AlmanacEventsOfYear(year, birthdays.value, daysOff, split.xiaonian)) {
            AppendEvent(part, event, stamp.value);
        }
        if (year == last) {
            AppendCalendarEnd(part);
        }
        if (!WriteStandardOutput(part)) {
            return Failure(kOutputFailed, "cannot write to standard output");
        }
        part.clear();
    }
    return outcome;
}

struct Form {
    std::string_view name;
    Outcome (*run)(const Arguments& arguments);
};

constexpr Form kForms[] = {
    {kTermsForm, Terms},         {kFestivalsForm, Festivals}, {kHolidaysForm, Holidays},
    {kFromLunarForm, FromLunar}, {kMonthForm, Month},         {kIcsForm, Ics},
};

}  // namespace

std::optional<Outcome> RunAlmanacForm(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    for (const Form& form : kForms) {
        if (arguments[0] == form.name) {
            return form.run(arguments);
        }
    }
    return std::nullopt;
}

}  // namespace morvane
