#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/holiday_table.h"

namespace morvane {

// A day off (休) or a make-up workday (班) and the holiday it belongs to.
struct ScheduledDay {
    long long oleDay;  // whole days since 1899-12-30
    WorkdayMark mark;
    std::string holiday;

    bool operator==(const ScheduledDay&) const = default;
};

// The days off of one holiday and the weekend days worked for it, as a notice sums them up:
// 春节 2月15日至23日放假，2月14日、28日上班.
struct HolidayPeriod {
    std::string holiday;
    std::vector<long long> daysOff;   // in order
    std::vector<long long> workdays;  // in order

    std::string Text() const;
};

// The 休 and 班 days by the year whose notice gives them. A notice's days are those of its own
// Gregorian year, but for 元旦's days off in the December before, which belong to it too.
class HolidaySchedule {
  public:
    // The notices that the program carries, 2004 to 2026.
    static HolidaySchedule Official();

    // Puts the days of a year in place of those the schedule held for it, if any.
    void SetYear(int year, std::vector<ScheduledDay> days);

    // Whether the schedule holds a year: a year it does not hold is not known, which says
    // nothing of its days off.
    bool KnowsYear(int year) const;

    // The day's entry, or none for an ordinary day and for a day of a year not known.
    std::optional<ScheduledDay> DayOf(long long oleDay) const;

    // The days of a year in order; none for a year not known.
    std::span<const ScheduledDay> DaysOfYear(int year) const;

    // The first holiday period whose last day off is on or after the day, in that day's year
    // or the known years that follow it without a gap.
    std::optional<HolidayPeriod> NextPeriod(long long fromDay) const;

  private:
    using Years = std::map<int, std::vector<ScheduledDay>>;

    // The program's own years, made once and shared by every schedule, which a view reads
    // at each draw; then the years put in their place or beside them.
    const Years* official_ = nullptr;
    Years years_;
};

// The year a schedule files a day under: its own, or the next one for a December day of 元旦.
int ScheduleYearOf(long long oleDay, std::string_view holiday);

}  // namespace morvane
