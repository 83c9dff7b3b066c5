#include "tools/almanac_commands.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "calendar/lunar_to_solar.h"
#include "calendar/lunar_year_table.h"
#include "calendar/ole_date.h"
#include "runtime/datetime.h"
#include "runtime/utf8.h"
#include "tools/almanac_calendar.h"
#include "tools/almanac_lines.h"
#include "tools/console.h"
#include "tools/icalendar.h"
#include "tools/month_grid.h"
#include "tools/quoted_argument.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2048;
constexpr std::string_view kYears = "1901 to 2048";
constexpr std::string_view kSouthernXiaonian = "--southern-xiaonian";
constexpr std::string_view kBirthday = "--birthday";

// The arguments after a form's name: its own options taken out, the rest in order.
struct FormArguments {
    std::vector<std::string> positional;
    XiaonianCustom xiaonian = XiaonianCustom::kNorthern;
    std::vector<std::string> birthdays;
    std::string problem;
};

FormArguments SplitArguments(const std::vector<std::string>& arguments, bool takesBirthdays) {
    FormArguments split;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kSouthernXiaonian) {
            split.xiaonian = XiaonianCustom::kSouthern;
        } else if (takesBirthdays && argument == kBirthday) {
            if (i + 1 == arguments.size()) {
                split.problem = "--birthday needs NAME=MONTH-DAY";
                return split;
            }
            split.birthdays.push_back(arguments[++i]);
        } else if (argument.size() > 2 && argument.starts_with("--")) {
            split.problem = "unknown option " + QuotedArgument(argument) + " for " + arguments[0];
            return split;
        } else {
            split.positional.push_back(argument);
        }
    }
    return split;
}

std::string WrongCount(const std::vector<std::string>& arguments, std::string_view wanted) {
    return arguments[0] + " takes " + std::string(wanted) + " (see --help)";
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct ParsedYear {
    int year = 0;
    std::string problem;
};

ParsedYear ParseYear(const std::string& text) {
    if (text.size() != 4 || !IsDigits(text)) {
        return {0, QuotedArgument(text) + " is not a year written YYYY"};
    }
    const int year = std::stoi(text);
    if (year < kFirstYear || year > kLastYear) {
        return {0, text + " is outside " + std::string(kYears)};
    }
    return {year, ""};
}

// FROM and TO years, FROM not after TO.
struct ParsedSpan {
    int first = 0, last = 0;
    std::string problem;
};

ParsedSpan ParseSpan(const std::string& fromText, const std::string& toText) {
    const ParsedYear from = ParseYear(fromText);
    const ParsedYear to = ParseYear(toText);
    if (!from.problem.empty() || !to.problem.empty()) {
        return {0, 0, from.problem.empty() ? to.problem : from.problem};
    }
    if (from.year > to.year) {
        return {0, 0, "FROM " + fromText + " is after TO " + toText};
    }
    return {from.year, to.year, ""};
}

Outcome Success(std::string out) {
    return {0, std::move(out), ""};
}

// A form that takes one YEAR and lists what the year holds.
template <typename AppendLines>
Outcome OneYearForm(const std::vector<std::string>& arguments, AppendLines appendLines) {
    const FormArguments split = SplitArguments(arguments, false);
    if (!split.problem.empty()) {
        return Failure(kBadArgument, split.problem);
    }
    if (split.positional.size() != 1) {
        return Failure(kBadArgument, WrongCount(arguments, "one YEAR"));
    }
    const ParsedYear year = ParseYear(split.positional[0]);
    if (!year.problem.empty()) {
        return Failure(kBadArgument, year.problem);
    }
    std::string out;
    appendLines(out, year.year, split.xiaonian);
    return Success(out);
}

Outcome Terms(const std::vector<std::string>& arguments) {
    return OneYearForm(arguments, [](std::string& out, int year, XiaonianCustom) {
        AppendSolarTermLines(out, year);
    });
}

Outcome Festivals(const std::vector<std::string>& arguments) {
    return OneYearForm(arguments, AppendFestivalLines);
}

struct ParsedMonthDay {
    LunarMonthDay date;
    std::string problem;
};

ParsedMonthDay ParseMonthDay(const std::string& text) {
    const std::optional<LunarMonthDay> date = ParseLunarMonthDay(text);
    if (!date) {
        return {{},
                QuotedArgument(text) +
                    " is not a lunar month and day such as 八月十五, 闰四月初一 or 8-15"};
    }
    return {*date, ""};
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
    return written + " is outside the lunar years " + std::string(kYears);
}

Outcome FromLunar(const std::vector<std::string>& arguments) {
    const FormArguments split = SplitArguments(arguments, false);
    if (!split.problem.empty()) {
        return Failure(kBadArgument, split.problem);
    }
    const std::vector<std::string>& given = split.positional;
    if (given.size() != 2 && given.size() != 3) {
        return Failure(kBadArgument, WrongCount(arguments, "YEAR MONTH-DAY or FROM TO MONTH-DAY"));
    }
    const ParsedMonthDay monthDay = ParseMonthDay(given.back());
    if (!monthDay.problem.empty()) {
        return Failure(kBadArgument, monthDay.problem);
    }
    std::string out;
    if (given.size() == 3) {
        const ParsedSpan span = ParseSpan(given[0], given[1]);
        if (!span.problem.empty()) {
            return Failure(kBadArgument, span.problem);
        }
        AppendAnniversaryLines(out, span.first, span.last, monthDay.date);
        return Success(out);
    }
    const ParsedYear year = ParseYear(given[0]);
    if (!year.problem.empty()) {
        return Failure(kBadArgument, year.problem);
    }
    const LunarDateDay day = DayOfLunarDate(
        {year.year, monthDay.date.month, monthDay.date.day, monthDay.date.isLeapMonth});
    if (day.fault != LunarDateFault::kNone) {
        return Failure(kBadArgument, FaultMessage(day.fault, year.year, monthDay.date));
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

Outcome Month(const std::vector<std::string>& arguments) {
    const FormArguments split = SplitArguments(arguments, false);
    if (!split.problem.empty()) {
        return Failure(kBadArgument, split.problem);
    }
    if (split.positional.size() > 1) {
        return Failure(kBadArgument, WrongCount(arguments, "at most one YYYY-MM"));
    }
    const CivilDateTime today = SplitOleDate(CurrentDateTime()).value();
    int year = today.year;
    int month = today.month;
    if (!split.positional.empty()) {
        const std::string& text = split.positional[0];
        const bool written = text.size() == 7 && text[4] == '-' && IsDigits(text.substr(0, 4)) &&
                             IsDigits(text.substr(5));
        if (!written) {
            return Failure(kBadArgument, QuotedArgument(text) + " is not a month written YYYY-MM");
        }
        month = std::stoi(text.substr(5));
        if (month < 1 || month > 12) {
            return Failure(kBadArgument, text + " does not exist");
        }
        const ParsedYear parsed = ParseYear(text.substr(0, 4));
        if (!parsed.problem.empty()) {
            return Failure(kBadArgument, parsed.problem);
        }
        year = parsed.year;
    } else if (today.year < kFirstYear || today.year > kLastYear) {
        return Failure(kTodayOutOfRange, "today is outside " + std::string(kYears));
    }
    MonthGridStyle style;
    style.colour = UsesColour();
    style.today = OleDayNumber(today.year, today.month, today.day);
    style.xiaonian = split.xiaonian;
    return Success(MonthGrid(year, month, style));
}

// DTSTAMP: now, or SOURCE_DATE_EPOCH where it is set, so that a file can be made again the
// same to the byte (https://reproducible-builds.org/specs/source-date-epoch/). A value that
// is not a time up to the end of 9999, which a date can be written for, is passed over.
std::string StampUtc() {
    constexpr long long kLastWritableSecond = 253402300799;  // 9999-12-31T23:59:59Z
    long long seconds = static_cast<long long>(std::time(nullptr));
    const char* const fixed = std::getenv("SOURCE_DATE_EPOCH");
    const std::string_view fixedText = fixed != nullptr ? fixed : "";
    if (fixedText.size() <= 12 && IsDigits(fixedText) &&
        std::stoll(std::string(fixedText)) <= kLastWritableSecond) {
        seconds = std::stoll(std::string(fixedText));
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
    return stamp;
}

struct ParsedBirthday {
    Birthday birthday;
    std::string problem;
};

ParsedBirthday ParseBirthday(const std::string& text) {
    const std::size_t equals = text.rfind('=');
    const std::string name = equals == std::string::npos ? "" : text.substr(0, equals);
    if (name.empty()) {
        return {{}, "--birthday " + QuotedArgument(text) + " is not NAME=MONTH-DAY"};
    }
    const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        const auto value = static_cast<unsigned char>(c);
        return value < 0x20 || value == 0x7F;
    });
    if (!IsValidUtf8(name) || hasControl) {
        return {{},
                "the name in --birthday " + QuotedArgument(text) +
                    " must be UTF-8 text without control characters"};
    }
    const ParsedMonthDay monthDay = ParseMonthDay(text.substr(equals + 1));
    if (!monthDay.problem.empty()) {
        return {{}, monthDay.problem};
    }
    return {{name, monthDay.date}, ""};
}

Outcome Ics(const std::vector<std::string>& arguments) {
    const FormArguments split = SplitArguments(arguments, true);
    if (!split.problem.empty()) {
        return Failure(kBadArgument, split.problem);
    }
    if (split.positional.size() != 2) {
        return Failure(kBadArgument, WrongCount(arguments, "FROM-YEAR TO-YEAR"));
    }
    const ParsedSpan span = ParseSpan(split.positional[0], split.positional[1]);
    if (!span.problem.empty()) {
        return Failure(kBadArgument, span.problem);
    }
    std::vector<Birthday> birthdays;
    for (const std::string& text : split.birthdays) {
        ParsedBirthday parsed = ParseBirthday(text);
        if (!parsed.problem.empty()) {
            return Failure(kBadArgument, parsed.problem);
        }
        birthdays.push_back(std::move(parsed.birthday));
    }
    return Success(
        ICalendarFile(AlmanacEvents(span.first, span.last, birthdays, split.xiaonian), StampUtc()));
}

struct Form {
    std::string_view name;
    Outcome (*run)(const std::vector<std::string>& arguments);
};

constexpr Form kForms[] = {
    {"--terms", Terms}, {"--festivals", Festivals}, {"--from-lunar", FromLunar}, {"--month", Month},
    {"--ics", Ics},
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
