#pragma once

#include <string>
#include <vector>

#include "calendar/day_note.h"

namespace morvane {

struct YearMonth {
    int year, month;

    bool operator==(const YearMonth&) const = default;
};

// The months whose days the almanac knows: the festivals and terms run from 1901 to 2048.
inline constexpr YearMonth kFirstAlmanacMonth = {1901, 1};
inline constexpr YearMonth kLastAlmanacMonth = {2048, 12};

// A month some months before or after another, held within the almanac's months.
YearMonth StepMonth(YearMonth from, int months);

// The month of a day (whole days since 1899-12-30).
YearMonth MonthOfDay(long long day);

struct MonthCell {
    int day;  // of its own month
    DayNote note;
    bool inMonth;  // false: a day of the month before or after, shown dimmed
    bool isToday;

    bool operator==(const MonthCell&) const = default;
};

// What the month window shows of a month, with today picked out wherever it lies.
struct MonthPage {
    std::string solarTitle;  // 2025年1月
    // 乙巳(蛇)年; the two lunar years where a new one begins within the month.
    std::string lunarTitle;
    std::vector<MonthCell> cells;  // whole weeks, Monday first
    // Today's lunar date and the next festival: 农历乙巳年腊月廿三  距春节还有 7 天.
    std::string footer;
};

MonthPage ComposeMonthPage(YearMonth shown, long long today);

// The page's footer for a day.
std::string MonthFooter(long long today);

}  // namespace morvane
