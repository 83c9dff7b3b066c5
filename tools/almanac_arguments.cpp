#include "tools/almanac_arguments.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <tuple>

#include "runtime/console/quoted_argument.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

// Appended piece by piece: GCC 12 warns of an overlap that cannot happen in the inlined
// operator+ chain that starts with a literal, on 32-bit targets.
std::string TooManyBirthdaysText() {
    std::string text = "more than ";
    text += std::to_string(kMostBirthdays);
    text += " different birthdays: give at most that many";
    return text;
}

// Every option that morvane-lunar knows somewhere, so that one in the wrong place is told
// apart from a misspelt one.
constexpr std::string_view kKnownOptions[] = {
    // The forms, then their options.
    kTermsForm,      kFestivalsForm, kHolidaysForm, kFromLunarForm, kMonthForm,
    kIcsForm,        "--help",       "-h",          "--version",    kSouthernXiaonianOption,
    kBirthdayOption, kDaysOffOption};

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Parsed<Birthday> ParseBirthday(const std::string& text) {
    const std::size_t equals = text.rfind('=');
    const std::string name = equals == std::string::npos ? "" : text.substr(0, equals);
    if (name.empty()) {
        return {{}, "--birthday " + QuotedArgument(text) + " is not NAME=MONTH-DAY"};
    }
    // The name goes into the calendar file, where a line break would end its line: it must be
    // text that a message would show as it stands.
    if (EscapedForMessage(name) != name) {
        return {{},
                "the name in --birthday " + QuotedArgument(text) +
                    " must be UTF-8 text without control characters"};
    }
    if (name.size() > kLongestBirthdayName) {
        return {{},
                "the name in --birthday " + QuotedArgument(text) + " is longer than " +
                    std::to_string(kLongestBirthdayName) + " bytes"};
    }
    const Parsed<LunarMonthDay> date = ParseMonthDay(text.substr(equals + 1));
    if (!date.problem.empty()) {
        return {{}, date.problem};
    }
    return {{name, date.value}, ""};
}

}  // namespace

bool IsWrittenAsOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

std::string OptionProblem(std::string_view option, std::string_view form) {
    if (std::ranges::find(kKnownOptions, option) == std::end(kKnownOptions)) {
        return "unknown option " + QuotedArgument(option) + " (see --help)";
    }
    return std::string(option) + " does not go with " + std::string(form) + " (see --help)";
}

FormArguments SplitFormArguments(const std::vector<std::string>& arguments, FormOptions takes) {
    FormArguments split;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (takes.xiaonian && argument == kSouthernXiaonianOption) {
            split.xiaonian = XiaonianCustom::kSouthern;
        } else if (takes.calendarFile && argument == kDaysOffOption) {
            split.daysOff = true;
        } else if (takes.calendarFile && argument == kBirthdayOption) {
            if (i + 1 == arguments.size()) {
                split.problem = "--birthday needs NAME=MONTH-DAY";
                return split;
            }
            split.birthdays.push_back(arguments[++i]);
        } else if (IsWrittenAsOption(argument)) {
            split.problem = OptionProblem(argument, arguments[0]);
            return split;
        } else {
            split.positional.push_back(argument);
        }
    }
    return split;
}

Parsed<int> ParseYear(const std::string& text) {
    if (text.size() != 4 || !IsDigits(text)) {
        return {0, QuotedArgument(text) + " is not a year written YYYY"};
    }
    const int year = std::stoi(text);
    if (year < kFirstAlmanacYear || year > kLastAlmanacYear) {
        return {0, text + " is outside 1901 to 2048"};
    }
    return {year, ""};
}

Parsed<YearSpan> ParseYearSpan(const std::string& from, const std::string& to) {
    const Parsed<int> first = ParseYear(from);
    const Parsed<int> last = ParseYear(to);
    if (!first.problem.empty() || !last.problem.empty()) {
        return {{}, first.problem.empty() ? last.problem : first.problem};
    }
    if (first.value > last.value) {
        return {{}, "FROM " + from + " is after TO " + to};
    }
    return {{first.value, last.value}, ""};
}

Parsed<YearMonth> ParseYearMonth(const std::string& text) {
    const bool written = text.size() == 7 && text[4] == '-' && IsDigits(text.substr(0, 4)) &&
                         IsDigits(text.substr(5));
    if (!written) {
        return {{}, QuotedArgument(text) + " is not a month written YYYY-MM"};
    }
    const int month = std::stoi(text.substr(5));
    if (month < 1 || month > 12) {
        return {{}, text + " does not exist"};
    }
    const Parsed<int> year = ParseYear(text.substr(0, 4));
    if (!year.problem.empty()) {
        return {{}, year.problem};
    }
    return {{year.value, month}, ""};
}

Parsed<LunarMonthDay> ParseMonthDay(const std::string& text) {
    const std::optional<LunarMonthDay> date = ParseLunarMonthDay(text);
    if (!date) {
        return {{},
                QuotedArgument(text) +
                    " is not a lunar month and day such as 八月十五, 闰四月初一 or 8-15"};
    }
    return {*date, ""};
}

Parsed<std::vector<Birthday>> ParseBirthdays(const std::vector<std::string>& texts) {
    Parsed<std::vector<Birthday>> parsed;
    std::set<std::tuple<std::string, int, int, bool>> seen;
    for (const std::string& text : texts) {
        Parsed<Birthday> birthday = ParseBirthday(text);
        if (!birthday.problem.empty()) {
            return {{}, birthday.problem};
        }
        const LunarMonthDay& date = birthday.value.date;
        if (!seen.emplace(birthday.value.name, date.month, date.day, date.isLeapMonth).second) {
            continue;
        }
        if (parsed.value.size() == kMostBirthdays) {
            return {{}, TooManyBirthdaysText()};
        }
        parsed.value.push_back(std::move(birthday.value));
    }
    return parsed;
}

Parsed<long long> ParseSourceDateEpoch(std::string_view value) {
    constexpr long long kLastWritableSecond = 253402300799;  // 9999-12-31T23:59:59Z
    if (!IsDigits(value)) {
        return {0, "SOURCE_DATE_EPOCH " + QuotedArgument(value) +
                       " is not a number of seconds since 1970-01-01"};
    }
    long long seconds = 0;
    const std::errc error = std::from_chars(value.data(), value.data() + value.size(), seconds).ec;
    if (error != std::errc() || seconds > kLastWritableSecond) {
        return {0, "SOURCE_DATE_EPOCH " + QuotedArgument(value) + " is after 9999-12-31"};
    }
    return {seconds, ""};
}

}  // namespace morvane
