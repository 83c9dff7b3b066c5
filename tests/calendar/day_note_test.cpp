#include "calendar/day_note.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "calendar/month_weeks.h"
#include "calendar/ole_date.h"

namespace morvane {
namespace {

TEST(DayNote, PrefersAFestivalToATermAndATermToTheLunarDay) {
    struct Case {
        int year, month, day;
        DayNote expected;
    };
    const Case cases[] = {
        {2025, 1, 29, {"春节", DayNoteKind::kFestival}},  // also 正月初一
        {2025, 1, 28, {"除夕", DayNoteKind::kFestival}},  // 腊月廿九, the month's last day
        {2024, 4, 4, {"清明", DayNoteKind::kFestival}},   // the festival of its term's day
        {2025, 1, 5, {"小寒", DayNoteKind::kTerm}},
        {2023, 3, 22, {"闰二月", DayNoteKind::kLunarMonth}},
        {2025, 6, 25, {"六月", DayNoteKind::kLunarMonth}},
        {2024, 12, 31, {"腊月", DayNoteKind::kLunarMonth}},
        {2025, 1, 2, {"初三", DayNoteKind::kLunarDay}},
        {2024, 2, 29, {"二十", DayNoteKind::kLunarDay}},
        {1901, 2, 18, {"", DayNoteKind::kNone}},  // the day before the lunar table starts
        {2049, 1, 1, {"", DayNoteKind::kNone}},
    };
    for (const Case& test : cases) {
        const long long day = OleDayNumber(test.year, test.month, test.day);
        EXPECT_EQ(DayNoteOf(DayRecords(day, day, HolidaySchedule()).at(0)), test.expected)
            << test.year << '-' << test.month << '-' << test.day;
    }
}

TEST(DayNote, TakesTheFirstOfTwoFestivalsOnOneDay) {
    DayRecord record;
    record.festivals = {"甲", "乙"};
    record.term = TermOfDay{0, 0};
    EXPECT_EQ(DayNoteOf(record).text, "甲");
}

TEST(MonthWeeks, StartOnTheMondayOnOrBeforeTheFirstAndCoverTheMonth) {
    struct Case {
        int year, month;
        int mondayYear, mondayMonth, mondayDay;
        int weeks, days;
    };
    const Case cases[] = {
        {2025, 6, 2025, 5, 26, 6, 30},   // begins on a Sunday
        {2026, 6, 2026, 6, 1, 5, 30},    // begins on a Monday
        {2027, 2, 2027, 2, 1, 4, 28},    // begins on a Monday with four whole weeks
        {2024, 2, 2024, 1, 29, 5, 29},   // a leap year's February
        {2025, 12, 2025, 12, 1, 5, 31},  // the next month is in the next year
        {1901, 1, 1900, 12, 31, 5, 31},
    };
    for (const Case& test : cases) {
        const MonthWeeks weeks = WeeksOfMonth(test.year, test.month);
        EXPECT_EQ(weeks.gridDay, OleDayNumber(test.mondayYear, test.mondayMonth, test.mondayDay))
            << test.year << '-' << test.month;
        EXPECT_EQ(weeks.weeks, test.weeks) << test.year << '-' << test.month;
        EXPECT_EQ(weeks.nextDay - weeks.firstDay, test.days) << test.year << '-' << test.month;
        EXPECT_EQ(weeks.firstDay, OleDayNumber(test.year, test.month, 1));
        EXPECT_TRUE(weeks.Contains(weeks.nextDay - 1));
        EXPECT_FALSE(weeks.Contains(weeks.nextDay));
        EXPECT_FALSE(weeks.Contains(weeks.firstDay - 1));
    }
}

// A range's lunar dates are stepped from day to day: across the table's first and last days
// they are still what converting each day gives.
TEST(DayRecords, GiveEachDayTheLunarDateOfItsOwnAtBothEndsOfTheTable) {
    const HolidaySchedule none;
    for (const auto& [first, last] :
         {std::pair{OleDayNumber(1901, 2, 10), OleDayNumber(1901, 3, 1)},
          std::pair{OleDayNumber(2048, 12, 20), OleDayNumber(2049, 1, 10)}}) {
        for (const DayRecord& record : DayRecords(first, last, none)) {
            const std::optional<LunarDate> converted =
                ToLunarDate(static_cast<double>(record.oleDay) + 0.5);
            ASSERT_EQ(record.lunar.has_value(), converted.has_value()) << record.oleDay;
            if (converted) {
                EXPECT_EQ(record.lunar->day, converted->day);
                EXPECT_EQ(record.lunar->month, converted->month);
            }
        }
    }
}

}  // namespace
}  // namespace morvane
