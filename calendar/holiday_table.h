#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace morvane {

// The years of the State Council's yearly holiday notices that the program carries.
inline constexpr int kFirstScheduleYear = 2004;
inline constexpr int kLastScheduleYear = 2026;

// 休: a day off of a holiday period, its weekend days included; 班: a Saturday or Sunday worked
// in exchange for a weekday off.
enum class WorkdayMark : std::uint8_t { kNone, kDayOff, kMakeUpWorkday };

// Consecutive days of one mark and one holiday, as a notice gives them. `year` is the notice's
// year; the run's first day (month, day) is in that year, except for 元旦, whose runs may begin
// in the December before it (元旦 2008 from 2007-12-29): a run in December is in year - 1.
struct ScheduleRun {
    std::uint16_t year;
    std::uint8_t month, day;
    std::uint8_t days;
    WorkdayMark mark;
    std::uint8_t holiday;  // an index into kScheduleHolidayNames
};

// The holidays as the notices name them (元旦, 春节, 国庆节、中秋节, ...).
extern const std::span<const std::string_view> kScheduleHolidayNames;
// Every run of 2004 to 2026, in the order of their first days.
extern const std::span<const ScheduleRun> kScheduleRuns;

// The Gregorian year of a run's first day.
constexpr int FirstDayYear(const ScheduleRun& run) {
    return run.month == 12 ? run.year - 1 : run.year;
}

}  // namespace morvane
