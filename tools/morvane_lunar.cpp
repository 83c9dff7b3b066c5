#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_table.h"
#include "calendar/iso_date.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/ole_date.h"
#include "config/holiday_file.h"
#include "product/version.h"
#include "runtime/console/console.h"
#include "runtime/console/quoted_argument.h"
#include "runtime/text/utf8.h"
#include "runtime/time/datetime.h"
#include "tools/almanac_arguments.h"
#include "tools/almanac_commands.h"
#include "tools/lunar_lines.h"
#include "tools/outcome.h"

namespace morvane {
namespace {

constexpr std::string_view kUsage =
    "usage: morvane-lunar [DATE [TO]]\n"
    "       morvane-lunar --terms YEAR | --festivals YEAR | --holidays YEAR\n"
    "       morvane-lunar --month [YYYY-MM]\n"
    "       morvane-lunar --from-lunar [YEAR | FROM TO] MONTH-DAY\n"
    "       morvane-lunar --ics FROM TO [--birthday NAME=MONTH-DAY]... [--days-off]\n"
    "       morvane-lunar --help | --version\n"
    "\n"
    "  morvane-lunar             today's lunar date, e.g. 甲辰(龙)年一月初一\n"
    "  morvane-lunar DATE        the lunar date of DATE\n"
    "  morvane-lunar FROM TO     one line a day from FROM to TO, tab-separated: date,\n"
    "                            lunar year, month, day, leap month (1) or not (0), text\n"
    "  --terms YEAR              the 24 solar terms of YEAR: date, tab, name, tab,\n"
    "                            the minute it begins in UTC+8 (HH:MM)\n"
    "  --festivals YEAR          the festivals of YEAR, lunar and Gregorian,\n"
    "                            as the terms\n"
    "  --holidays YEAR           the days off (休) and make-up workdays (班) of\n"
    "                            YEAR's notice: date, tab, 休 or 班, tab, holiday\n"
    "  --month [YYYY-MM]         the month (this one by default) as a grid,\n"
    "                            Monday first, with the lunar day, festival\n"
    "                            or term under each day, and 休 or 班 before it\n"
    "  --from-lunar YEAR MONTH-DAY\n"
    "                            the date of a lunar date of lunar YEAR\n"
    "  --from-lunar FROM TO MONTH-DAY\n"
    "                            the date of a yearly lunar date in each lunar\n"
    "                            year from FROM to TO: date, lunar year and\n"
    "                            the lunar date it falls on\n"
    "  --ics FROM TO             an iCalendar file of the festivals, terms and\n"
    "                            birthdays of those years, as all-day events\n"
    "  --birthday NAME=MONTH-DAY with --ics: a lunar birthday, as often as needed\n"
    "  --days-off                with --ics: the 休 and 班 days too, as 春节 休\n"
    "  --southern-xiaonian       with --festivals, --month and --ics: 小年 on\n"
    "                            腊月廿四, as in the south, not 廿三\n"
    "  --version                 the version\n";

constexpr std::string_view kUsageNotes =
    "Dates are written YYYY-MM-DD and run from 1901-02-19 to 2048-12-31;\n"
    "years run from 1901 to 2048. MONTH-DAY is a lunar month and day:\n"
    "八月十五, 闰四月初一, 腊月三十, or in figures 8-15, 闰4-1 (or L4-1);\n"
    "閏, 润 and l are read as 闰, 臘 as 腊.\n"
    "A yearly lunar date (--from-lunar FROM TO, --birthday) falls, in a year\n"
    "without its leap month, in the ordinary month of that number, and on 廿九\n"
    "for 三十 where the month has 29 days. A single lunar date that does not\n"
    "exist is an error that says why.\n"
    "SOURCE_DATE_EPOCH, when set, is the time stamp of --ics, in seconds since 1970.\n"
    "Exit status: 0 on success, 1 when today is outside those dates, the output cannot be\n"
    "written or --holidays asks for a year not known, 2 for a wrong argument, an option\n"
    "that the form does not take or a SOURCE_DATE_EPOCH that is not a time, 3 when\n"
    "--from-lunar FROM TO leaves out a year whose date falls after 2048-12-31.\n";

constexpr std::string_view kRange = "1901-02-19 to 2048-12-31";

std::string BirthdayLimitsNote() {
    return "\n--ics takes up to " + std::to_string(kMostBirthdays) +
           " different birthdays, each NAME up to " + std::to_string(kLongestBirthdayName) +
           " bytes of UTF-8.\n";
}

// Where the user adds the years that the program does not carry.
std::string HolidaysNote() {
    return "The 休 and 班 days of " + std::to_string(kFirstScheduleYear) + " to " +
           std::to_string(kLastScheduleYear) +
           " are the official ones; another year, or one\n"
           "that changed, goes in this file (see the manual):\n  " +
           EscapedForMessage(HolidayFilePath()) + "\n";
}

// The day of an argument, or the message that refuses it.
struct ParsedDay {
    long long day = 0;
    std::string problem;
};

ParsedDay ParseDay(const std::string& argument) {
    const std::optional<IsoDate> date = ParseIsoDate(argument);
    if (!date) {
        const bool written = IsWrittenAsIsoDate(argument);
        return {0, written ? argument + " does not exist"
                           : QuotedArgument(argument) + " is not a date written YYYY-MM-DD"};
    }
    const long long day = OleDayNumber(date->year, date->month, date->day);
    if (!ToLunarDate(static_cast<double>(day))) {
        return {0, argument + " is outside " + std::string(kRange)};
    }
    return {day, ""};
}

Outcome Today() {
    const double now = CurrentDateTime();
    if (!ToLunarDate(now)) {
        return Failure(kTodayOutOfRange, "today is outside " + std::string(kRange));
    }
    return {0, FormatLunarDate(now) + "\n", ""};
}

Outcome Run(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return {0,
                    std::string(kUsage) + BirthdayLimitsNote() + std::string(kUsageNotes) +
                        HolidaysNote(),
                    ""};
        }
        if (argument == "--version") {
            return {0, std::string("morvane-lunar ") + kVersion + "\n", ""};
        }
    }
    if (std::optional<Outcome> almanac = RunAlmanacForm(arguments)) {
        return *almanac;
    }
    if (arguments.empty()) {
        return Today();
    }
    for (const std::string& argument : arguments) {
        if (IsWrittenAsOption(argument)) {
            return Failure(kBadArgument, OptionProblem(argument, "a date"));
        }
    }
    if (arguments.size() > 2) {
        return Failure(kBadArgument, "unexpected argument " + QuotedArgument(arguments[2]) +
                                         ": give at most two dates (see --help)");
    }
    std::vector<long long> days;
    for (const std::string& argument : arguments) {
        const ParsedDay parsed = ParseDay(argument);
        if (!parsed.problem.empty()) {
            return Failure(kBadArgument, parsed.problem);
        }
        days.push_back(parsed.day);
    }
    if (days.size() == 1) {
        return {0, FormatLunarDate(static_cast<double>(days[0])) + "\n", ""};
    }
    if (days[0] > days[1]) {
        return Failure(kBadArgument, "FROM " + arguments[0] + " is after TO " + arguments[1]);
    }
    Outcome outcome;
    AppendLunarDayLines(outcome.out, days[0], days[1]);
    return outcome;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;
    const Outcome outcome = Run(CommandLineArguments(argc, argv));
    if (!outcome.out.empty() && !WriteStandardOutput(outcome.out)) {
        WriteStandardError(std::string(kProgram) + "cannot write to standard output\n");
        return kOutputFailed;
    }
    WriteStandardError(outcome.error);
    return outcome.exitCode;
}
