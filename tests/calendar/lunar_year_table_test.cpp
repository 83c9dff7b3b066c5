#include "calendar/lunar_year_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/calendar/lunar_reference.h"

namespace morvane {
namespace {

namespace reference = lunar_reference;

TEST(LunarYearTable, LeapMonthIsTheListedOneAndOtherYearsHaveNone) {
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        const auto listed = reference::LeapMonths().find(year);
        const int expected = listed == reference::LeapMonths().end() ? 0 : listed->second;
        EXPECT_EQ(LeapMonthOf(year), expected) << "year " << year;
    }
}

TEST(LunarYearTable, MonthLengthsFollowTheWordBitByBitInCalendarOrder) {
    for (const reference::Year& year : reference::Years()) {
        MonthLengths expected[13] = {};
        for (const reference::Month& month : year.months) {
            (month.isLeap ? expected[month.number].leap : expected[month.number].ordinary) =
                month.length;
        }
        for (int month = 1; month <= 12; ++month) {
            const MonthLengths lengths = LunarMonthLengths(year.year, month);
            EXPECT_EQ(lengths.ordinary, expected[month].ordinary)
                << year.year << " month " << month;
            EXPECT_EQ(lengths.leap, expected[month].leap) << year.year << " month " << month;
        }
    }
}

TEST(LunarYearTable, YearLengthIsTheSumOfItsMonthsFrom353To385Days) {
    int shortest = 1000;
    int longest = 0;
    for (const reference::Year& year : reference::Years()) {
        int days = 0;
        for (const reference::Month& month : year.months) {
            days += month.length;
        }
        EXPECT_EQ(LunarYearLength(year.year), days) << "year " << year.year;
        shortest = std::min(shortest, LunarYearLength(year.year));
        longest = std::max(longest, LunarYearLength(year.year));
    }
    EXPECT_EQ(shortest, 353);
    EXPECT_EQ(longest, 385);
}

TEST(LunarYearTable, AnswersZeroOutsideItsYearsAndMonths) {
    struct Case {
        int year;
        int month;
    };
    const Case cases[] = {{1900, 1}, {2050, 1}, {0, 1}, {-1901, 5}, {2024, 0}, {2024, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " month " << c.month);
        const MonthLengths lengths = LunarMonthLengths(c.year, c.month);
        EXPECT_EQ(lengths.ordinary, 0);
        EXPECT_EQ(lengths.leap, 0);
    }
    for (int year : {1900, 2050, 0, -1}) {
        EXPECT_EQ(LeapMonthOf(year), 0) << "year " << year;
        EXPECT_EQ(LunarYearLength(year), 0) << "year " << year;
    }
}

}  // namespace
}  // namespace morvane
