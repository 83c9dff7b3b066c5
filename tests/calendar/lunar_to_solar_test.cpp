#include "calendar/lunar_to_solar.h"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/lunar_date.h"
#include "calendar/ole_date.h"

namespace morvane {
namespace {

// Every day of the range turns into its lunar date and back into the same day; this reaches
// every lunar date that has a day, every leap month and every 三十 among them.
TEST(LunarToSolar, EveryDayOfTheRangeComesBackFromItsLunarDate) {
    for (long long day = OleDayNumber(1901, 2, 19); day <= OleDayNumber(2048, 12, 31); ++day) {
        const std::optional<LunarDate> lunar = ToLunarDate(static_cast<double>(day));
        ASSERT_TRUE(lunar.has_value()) << day;
        const LunarDateDay back = DayOfLunarDate(*lunar);
        ASSERT_EQ(back.fault, LunarDateFault::kNone) << day;
        ASSERT_EQ(back.oleDay, day);
        // Written as a yearly date in its own year, it is the same day.
        ASSERT_EQ(
            DayOfLunarAnniversary(lunar->year, lunar->month, lunar->day, lunar->isLeapMonth).oleDay,
            day);
    }
}

struct FaultCase {
    const char* what;
    LunarDate date;
    LunarDateFault fault;
};

TEST(LunarToSolar, SaysWhyALunarDateHasNoDay) {
    const FaultCase cases[] = {
        {"the year before the table", {1900, 12, 1, false}, LunarDateFault::kYearOutsideTable},
        {"lunar 2049", {2049, 1, 1, false}, LunarDateFault::kYearOutsideTable},
        {"month 0", {2024, 0, 1, false}, LunarDateFault::kNoSuchMonth},
        {"month 13", {2024, 13, 1, false}, LunarDateFault::kNoSuchMonth},
        {"leap 5 of 2025, whose leap month is 6",
         {2025, 5, 1, true},
         LunarDateFault::kNoSuchLeapMonth},
        {"a leap month in 2024, which has none",
         {2024, 1, 1, true},
         LunarDateFault::kNoSuchLeapMonth},
        {"三十 of 腊月 2024, a month of 29 days",
         {2024, 12, 30, false},
         LunarDateFault::kNoSuchDay},
        {"三十 of leap 6 2025, a month of 29 days",
         {2025, 6, 30, true},
         LunarDateFault::kNoSuchDay},
        {"day 0", {2024, 1, 0, false}, LunarDateFault::kNoSuchDay},
        {"day 31", {2024, 1, 31, false}, LunarDateFault::kNoSuchDay},
        {"the day after 2048-12-31", {2048, 11, 28, false}, LunarDateFault::kAfterLastDay},
    };
    for (const FaultCase& c : cases) {
        const LunarDateDay day = DayOfLunarDate(c.date);
        EXPECT_EQ(day.fault, c.fault) << c.what;
        EXPECT_EQ(day.oleDay, 0) << c.what;
    }
}

struct AnniversaryCase {
    const char* what;
    int year, month, day;
    bool isLeapMonth;
    int gregorianYear, gregorianMonth, gregorianDay;
};

TEST(LunarToSolar, YearlyDatesFallBackToTheOrdinaryMonthAndToTheTwentyNinth) {
    const AnniversaryCase cases[] = {
        {"闰四月初一 in 2020, which has it", 2020, 4, 1, true, 2020, 5, 23},
        {"闰四月初一 in 2021, which has no leap month", 2021, 4, 1, true, 2021, 5, 12},
        {"四月初一 in 2020 stays in the ordinary month", 2020, 4, 1, false, 2020, 4, 23},
        {"腊月三十 in 2023, a month of 30 days", 2023, 12, 30, false, 2024, 2, 9},
        {"腊月三十 in 2024, a month of 29 days", 2024, 12, 30, false, 2025, 1, 28},
        {"闰二月三十 in 2023, 29 days", 2023, 2, 30, true, 2023, 4, 19},
        {"八月十五 in 2024", 2024, 8, 15, false, 2024, 9, 17},
    };
    for (const AnniversaryCase& c : cases) {
        const LunarDateDay day = DayOfLunarAnniversary(c.year, c.month, c.day, c.isLeapMonth);
        EXPECT_EQ(day.fault, LunarDateFault::kNone) << c.what;
        EXPECT_EQ(day.oleDay, OleDayNumber(c.gregorianYear, c.gregorianMonth, c.gregorianDay))
            << c.what;
    }
}

TEST(LunarToSolar, YearlyDatesStillRefuseWhatNoYearHas) {
    EXPECT_EQ(DayOfLunarAnniversary(2024, 13, 1, false).fault, LunarDateFault::kNoSuchMonth);
    EXPECT_EQ(DayOfLunarAnniversary(2024, 1, 31, false).fault, LunarDateFault::kNoSuchDay);
    EXPECT_EQ(DayOfLunarAnniversary(2049, 1, 1, false).fault, LunarDateFault::kYearOutsideTable);
    EXPECT_EQ(DayOfLunarAnniversary(2048, 12, 1, false).fault, LunarDateFault::kAfterLastDay);
}

}  // namespace
}  // namespace morvane
