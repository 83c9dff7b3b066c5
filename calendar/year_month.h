#pragma once

namespace morvane {

// The years whose days the almanac knows: the lunar dates, festivals and terms run from 1901
// to 2048.
inline constexpr int kFirstAlmanacYear = 1901;
inline constexpr int kLastAlmanacYear = 2048;

struct YearMonth {
    int year, month;

    bool operator==(const YearMonth&) const = default;
};

inline constexpr YearMonth kFirstAlmanacMonth = {kFirstAlmanacYear, 1};
inline constexpr YearMonth kLastAlmanacMonth = {kLastAlmanacYear, 12};

// A month some months before or after another, held within the almanac's months.
YearMonth StepMonth(YearMonth from, int months);

// The month of a day (whole days since 1899-12-30).
YearMonth MonthOfDay(long long day);

}  // namespace morvane
