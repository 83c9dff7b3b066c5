#include "tools/lunar_month_day.h"

#include <string>

#include "calendar/lunar_text.h"

namespace morvane {
namespace {

constexpr std::string_view kLeap = "闰";
constexpr std::string_view kLeapInFigures = "L";
constexpr std::string_view kMonth = "月";
constexpr int kMonths = 12;
constexpr int kLongestMonth = 30;

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> MonthNamed(std::string_view name) {
    for (int month = 1; month <= kMonths; ++month) {
        if (std::string(name) + std::string(kMonth) == LunarMonthName(month, false) ||
            name == MonthToChinese(std::to_string(month))) {
            return month;
        }
    }
    return std::nullopt;
}

std::optional<int> DayNamed(std::string_view name) {
    for (int day = 1; day <= kLongestMonth; ++day) {
        if (name == LunarDayName(std::to_string(day))) {
            return day;
        }
    }
    return std::nullopt;
}

// One or two figures.
std::optional<int> SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

std::optional<LunarMonthDay> Checked(std::optional<int> month, std::optional<int> day,
                                     bool isLeapMonth) {
    if (!month || !day || *month < 1 || *month > kMonths || *day < 1 || *day > kLongestMonth) {
        return std::nullopt;
    }
    return LunarMonthDay{*month, *day, isLeapMonth};
}

}  // namespace

std::string LunarMonthDayText(const LunarMonthDay& date) {
    return LunarMonthName(date.month, date.isLeapMonth) + LunarDayName(std::to_string(date.day));
}

std::optional<LunarMonthDay> ParseLunarMonthDay(std::string_view text) {
    const bool isLeapMonth = TakePrefix(text, kLeap) || TakePrefix(text, kLeapInFigures);
    const std::size_t monthEnd = text.find(kMonth);
    if (monthEnd != std::string_view::npos) {
        return Checked(MonthNamed(text.substr(0, monthEnd)),
                       DayNamed(text.substr(monthEnd + kMonth.size())), isLeapMonth);
    }
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    return Checked(SmallNumber(text.substr(0, dash)), SmallNumber(text.substr(dash + 1)),
                   isLeapMonth);
}

}  // namespace morvane
