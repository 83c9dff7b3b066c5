#pragma once

#include <optional>

namespace morvane {

// Date-times are OLE Automation dates: days since 1899-12-30 00:00, the fraction being the
// time of day. Before that day the whole part counts days back and the fraction still counts
// time forward: -1.25 is 1899-12-29 06:00.
inline constexpr double kFirstOleDate = -657434.0;  // 0100-01-01
inline constexpr double kLastOleDate = 2958465.0;   // 9999-12-31

struct CivilDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 1 = Sunday .. 7 = Saturday
};

// Splits a date-time into its parts after rounding it to the nearest second (so 23:59:59.6
// is already the next day). Nothing comes back outside the years 100 to 9999.
std::optional<CivilDateTime> SplitOleDate(double dateTime);

// The date-time of a Gregorian date and time of day; the date is not checked.
double OleDateFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Days from 1899-12-30 to a Gregorian date (negative before it).
long long OleDayNumber(int year, int month, int day);

// The date of a whole day, as SplitOleDate gives it at noon; all zeros outside the years 100 to
// 9999.
CivilDateTime DateOfDay(long long oleDay);

}  // namespace morvane
