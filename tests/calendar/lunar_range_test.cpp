#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>

#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "tests/calendar/lunar_reference.h"

namespace morvane {
namespace {

namespace reference = lunar_reference;

// 1899-12-30 to 1901-02-19: two days of 1899, the 365 of 1900, then 31 + 18.
constexpr double kFirstDateTime = 2 + 365 + 31 + 18;
constexpr int kFirstDaySince1901 = 31 + 18;
constexpr reference::GregorianDay kFirstDay{1901, 2, 19};
constexpr reference::GregorianDay kLastDay{2048, 12, 31};

using Converted = std::tuple<bool, int, int, int, bool, std::string>;

// Walks the Gregorian and the lunar calendar side by side, one day at a time, from the day
// both years begin together; every day is converted at a different time of day.
TEST(LunarRange, EveryDayFrom1901To2048ConvertsAndReadsAsTheCalendarWalk) {
    reference::GregorianDay gregorian = kFirstDay;
    std::size_t dayIndex = 0;
    for (const reference::Year& year : reference::Years()) {
        for (const reference::Month& month : year.months) {
            for (int day = 1; day <= month.length; ++day) {
                const double secondsIntoDay = static_cast<double>(dayIndex * 7919 % 86400);
                const double dateTime = kFirstDateTime + dayIndex + secondsIntoDay / 86400;

                Converted actual{false, 0, 0, 0, false, FormatLunarDate(dateTime)};
                std::get<0>(actual) =
                    SolarToLunar(dateTime, std::get<1>(actual), std::get<2>(actual),
                                 std::get<3>(actual), std::get<4>(actual));
                const Converted expected{
                    true, year.year,    month.number,
                    day,  month.isLeap, reference::Text(year.year, month.number, day)};
                ASSERT_EQ(actual, expected)
                    << gregorian.year << "-" << gregorian.month << "-" << gregorian.day;
                ASSERT_EQ(DaysSince1901(gregorian.year, gregorian.month, gregorian.day),
                          kFirstDaySince1901 + static_cast<int>(dayIndex));

                if (gregorian == kLastDay) {
                    EXPECT_EQ(dayIndex + 1, 54008u);
                    return;
                }
                gregorian = reference::NextDay(gregorian);
                ++dayIndex;
            }
        }
    }
    FAIL() << "the lunar years ended before " << kLastDay.year;
}

auto Fields(const LunarDate& date) {
    return std::make_tuple(date.year, date.month, date.day, date.isLeapMonth);
}

// Stepping from one day to the next gives what counting from the table's start gives, through
// every month end, leap month and new year of the table.
TEST(LunarRange, TheNextLunarDateIsTheNextDaysOnEveryDay) {
    const int days =
        DaysSince1901(kLastDay.year, kLastDay.month, kLastDay.day) - kFirstDaySince1901;
    for (int index = 0; index < days; ++index) {
        const double day = kFirstDateTime + index;
        ASSERT_EQ(Fields(NextLunarDate(ToLunarDate(day).value())),
                  Fields(ToLunarDate(day + 1).value()))
            << "day " << index << " after 1901-02-19";
    }
}

}  // namespace
}  // namespace morvane
