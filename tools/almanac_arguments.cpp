#include "tools/almanac_arguments.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "runtime/console/quoted_argument.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

constexpr std::string_view kSouthernXiaonian = "--southern-xiaonian";
constexpr std::string_view kBirthday = "--birthday";
constexpr std::string_view kDaysOff = "--days-off";

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

FormArguments SplitFormArguments(const std::vector<std::string>& arguments,
                                 bool takesCalendarOptions) {
    FormArguments split;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kSouthernXiaonian) {
            split.xiaonian = XiaonianCustom::kSouthern;
        } else if (takesCalendarOptions && argument == kDaysOff) {
            split.daysOff = true;
        } else if (takesCalendarOptions && argument == kBirthday) {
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
    const Parsed<LunarMonthDay> date = ParseMonthDay(text.substr(equals + 1));
    if (!date.problem.empty()) {
        return {{}, date.problem};
    }
    return {{name, date.value}, ""};
}

}  // namespace morvane
