#pragma once

#include <array>
#include <string_view>

namespace morvane {

inline constexpr int kDaysPerWeek = 7;

// The days of the week as a month's grid heads its columns, Monday first.
inline constexpr std::array<std::string_view, kDaysPerWeek> kWeekdayHeadings = {
    "一", "二", "三", "四", "五", "六", "日"};

// The weeks, Monday first, that a Gregorian month touches, as whole days since 1899-12-30.
struct MonthWeeks {
    long long firstDay;  // the 1st of the month
    long long nextDay;   // the 1st of the month after
    long long gridDay;   // the Monday on or before the 1st, which heads the first week
    int weeks;           // 4 to 6

    bool Contains(long long day) const { return day >= firstDay && day < nextDay; }
};

MonthWeeks WeeksOfMonth(int year, int month);

}  // namespace morvane
