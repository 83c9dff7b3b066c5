#include "tools/lunar_month_day.h"

#include <algorithm>
#include <string>

#include "calendar/lunar_text.h"

namespace morvane {
namespace {

// 闰 as written in Hong Kong and Taiwan (閏) and as pinyin input often gives it (润), and L
// in either case.
constexpr std::string_view kLeapMarks[] = {"闰", "閏", "润", "L", "l"};
constexpr std::string_view kMonth = "月";
// 腊月 as written in Hong Kong and Taiwan; no other name of a month or a day differs there.
constexpr std::string_view kTraditionalLa = "臘";
constexpr std::string_view kLa = "腊";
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
    const std::string simplified = name == kTraditionalLa ? std::string(kLa) : std::string(name);
    for (int month = 1; month <= kMonths; ++month) {
        if (simplified + std::string(kMonth) == LunarMonthName(month, false) ||
            simplified == MonthToChinese(std::to_string(month))) {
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
    const bool isLeapMonth = std::ranges::any_of(
        kLeapMarks, [&](std::string_view mark) { return TakePrefix(text, mark); });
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
