#pragma once

#include <optional>
#include <string_view>

namespace morvane {

// The 24 terms by their index in a Gregorian year: 0 小寒 (early January) to 23 冬至.
inline constexpr int kQingmingTerm = 6;

struct SolarTermDay {
    int year, month, day;  // the day it begins, in China Standard Time (UTC+8)
    int term;
};

std::string_view SolarTermName(int term);

// The day that a term begins in a year from 1901 to 2048; nothing for other years.
std::optional<SolarTermDay> SolarTermOfYear(int year, int term);

// The term that begins on a Gregorian date, if one does.
std::optional<int> SolarTermOn(int year, int month, int day);

}  // namespace morvane
