#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace morvane {

// The 24 terms by their index in a Gregorian year: 0 小寒 (early January) to 23 冬至.
inline constexpr int kQingmingTerm = 6;

struct SolarTermDay {
    int month, day;  // the day it begins, in China Standard Time (UTC+8)
};

// A term and the day it begins, as an OLE day number.
struct DatedSolarTerm {
    long long oleDay;
    std::string_view name;
};

std::string_view SolarTermName(int term);

// The day that a term begins in a year from 1901 to 2048; nothing for other years.
std::optional<SolarTermDay> SolarTermOfYear(int year, int term);

// The 24 terms of a year from 1901 to 2048, in order; none for other years.
std::vector<DatedSolarTerm> SolarTermsOfYear(int year);

// The term that begins on a Gregorian date, if one does.
std::optional<int> SolarTermOn(int year, int month, int day);

}  // namespace morvane
