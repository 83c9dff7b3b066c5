#pragma once

#include <array>
#include <string_view>

#include "calendar/year_month.h"

namespace morvane {

inline constexpr int kSolarTermYears = kLastAlmanacYear - kFirstAlmanacYear + 1;
inline constexpr int kSolarTermsPerYear = 24;

// The day of the month on which each term begins (UTC+8), for the terms in the order they
// fall in a Gregorian year, 小寒 first; term t falls in month t / 2 + 1. A term moves by no
// more than a few days over the years, so each year keeps one digit a term: its day less the
// earliest day the term has in the table.
extern const std::array<int, kSolarTermsPerYear> kEarliestSolarTermDay;
extern const std::array<std::string_view, kSolarTermYears> kSolarTermDayOffsets;

// The minute of that day, UTC+8, in which each term begins: four figures a term, HHMM, in the
// same order.
extern const std::array<std::string_view, kSolarTermYears> kSolarTermMinutes;

}  // namespace morvane
