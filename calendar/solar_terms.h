#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The 24 terms by their index in a Gregorian year: 0 小寒 (early January) to 23 冬至.
inline constexpr int kQingmingTerm = 6;

// When a term begins, in China Standard Time (UTC+8), to the minute as almanacs print it.
struct SolarTermDay {
    int month, day;
    int minute;  // of the day, 0 (00:00) to 1439 (23:59): the minute in which it begins
};

// A term and the day it begins, as an OLE day number.
struct DatedSolarTerm {
    long long oleDay;
    std::string_view name;
    int minute;  // as SolarTermDay's
};

// A term as the day it begins on holds it.
struct TermOfDay {
    int term;
    int minute;  // as SolarTermDay's

    bool operator==(const TermOfDay&) const = default;
};

std::string_view SolarTermName(int term);

// A minute of the day as a clock shows it: 04:10.
std::string ClockMinuteText(int minute);

// When a term begins in a year from 1901 to 2048; nothing for other years.
std::optional<SolarTermDay> SolarTermOfYear(int year, int term);

// The 24 terms of a year from 1901 to 2048, in order; none for other years.
std::vector<DatedSolarTerm> SolarTermsOfYear(int year);

// The term that begins on a Gregorian date, if one does.
std::optional<TermOfDay> SolarTermOn(int year, int month, int day);

}  // namespace morvane
