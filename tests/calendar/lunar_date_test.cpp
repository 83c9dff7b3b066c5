#include "calendar/lunar_date.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

double DayAt(int year, int month, int day, double secondsIntoDay = 0) {
    return OleDateFromCivil(year, month, day) + secondsIntoDay * kSecond;
}

struct Expected {
    int year, month, day;
    bool isLeapMonth;
};

struct ConversionCase {
    const char* what;
    double dateTime;
    std::optional<Expected> lunar;  // nothing: the conversion fails
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& c) {
    return out << c.what;
}

class SolarToLunarCase : public testing::TestWithParam<ConversionCase> {};

TEST_P(SolarToLunarCase, GivesTheLunarDateOrFailsWithoutTouchingTheOutputs) {
    const ConversionCase& c = GetParam();
    int year = -7;
    int month = -7;
    int day = -7;
    bool isLeapMonth = true;
    const bool converted = SolarToLunar(c.dateTime, year, month, day, isLeapMonth);

    const Expected expected = c.lunar.value_or(Expected{-7, -7, -7, true});
    EXPECT_EQ(converted, c.lunar.has_value());
    EXPECT_EQ(year, expected.year);
    EXPECT_EQ(month, expected.month);
    EXPECT_EQ(day, expected.day);
    EXPECT_EQ(isLeapMonth, expected.isLeapMonth);
}

INSTANTIATE_TEST_SUITE_P(
    EdgesOfTheTableAndOfTheYear, SolarToLunarCase,
    testing::Values(
        ConversionCase{"1901-02-18 is before the table", DayAt(1901, 2, 18), std::nullopt},
        ConversionCase{"1901-02-19 opens it", DayAt(1901, 2, 19), Expected{1901, 1, 1, false}},
        ConversionCase{"2048-12-31 is the last day", DayAt(2048, 12, 31, 43200),
                       Expected{2048, 11, 27, false}},
        ConversionCase{"2049-01-01 is past it", DayAt(2049, 1, 1), std::nullopt},
        ConversionCase{"2000-02-04", DayAt(2000, 2, 4), Expected{1999, 12, 29, false}},
        ConversionCase{"2000-02-05", DayAt(2000, 2, 5), Expected{2000, 1, 1, false}},
        ConversionCase{"2024-02-09", DayAt(2024, 2, 9), Expected{2023, 12, 30, false}},
        ConversionCase{"2024-02-10", DayAt(2024, 2, 10), Expected{2024, 1, 1, false}}));

INSTANTIATE_TEST_SUITE_P(
    LeapMonths, SolarToLunarCase,
    testing::Values(
        ConversionCase{"2023-03-21 ends month 2", DayAt(2023, 3, 21), Expected{2023, 2, 30, false}},
        ConversionCase{"2023-03-22 opens leap 2", DayAt(2023, 3, 22), Expected{2023, 2, 1, true}},
        ConversionCase{"2023-04-20 opens month 3", DayAt(2023, 4, 20), Expected{2023, 3, 1, false}},
        ConversionCase{"2020-05-23 opens leap 4", DayAt(2020, 5, 23), Expected{2020, 4, 1, true}},
        ConversionCase{"2033-12-22 opens leap 11", DayAt(2033, 12, 22),
                       Expected{2033, 11, 1, true}}));

INSTANTIATE_TEST_SUITE_P(
    TimeOfDay, SolarToLunarCase,
    testing::Values(ConversionCase{"23:59:59 stays", DayAt(2024, 2, 9, 86399),
                                   Expected{2023, 12, 30, false}},
                    ConversionCase{"23:59:59.4 stays", DayAt(2024, 2, 9, 86399.4),
                                   Expected{2023, 12, 30, false}},
                    ConversionCase{"23:59:59.6 is the next day", DayAt(2024, 2, 9, 86399.6),
                                   Expected{2024, 1, 1, false}},
                    ConversionCase{"late on 1901-02-18 rounds into the table",
                                   DayAt(1901, 2, 18, 86399.6), Expected{1901, 1, 1, false}},
                    ConversionCase{"late on 2048-12-31 rounds out of it",
                                   DayAt(2048, 12, 31, 86399.6), std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    DateTimesThatCannotBeSplit, SolarToLunarCase,
    testing::Values(
        ConversionCase{"zero, 1899-12-30", 0.0, std::nullopt},
        ConversionCase{"before the year 100", -657435.0, std::nullopt},
        ConversionCase{"after the year 9999", 2958466.0, std::nullopt},
        ConversionCase{"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        ConversionCase{"infinity", std::numeric_limits<double>::infinity(), std::nullopt}));

TEST(ToLunarDate, GivesTheDateOrNothing) {
    const std::optional<LunarDate> leap = ToLunarDate(DayAt(2033, 12, 22));
    ASSERT_TRUE(leap.has_value());
    EXPECT_EQ(leap->year, 2033);
    EXPECT_EQ(leap->month, 11);
    EXPECT_EQ(leap->day, 1);
    EXPECT_TRUE(leap->isLeapMonth);
    EXPECT_FALSE(ToLunarDate(DayAt(1901, 2, 18)).has_value());
}

TEST(DaysSince1901, CountsGregorianDaysFromTheFirstOf1901) {
    struct Case {
        int year, month, day;
        int days;
    };
    const Case cases[] = {
        {1901, 1, 1, 0},      {1901, 2, 19, 49},   {1901, 12, 31, 364},   {1904, 3, 1, 1155},
        {2000, 2, 29, 36218}, {2000, 3, 1, 36219}, {2048, 12, 31, 54056}, {2100, 3, 1, 72743},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysSince1901(c.year, c.month, c.day), c.days)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ZodiacOfYear, NamesTheAnimalAndItsNumberForAnyYear) {
    struct Case {
        int year;
        const char* animal;
        int number;
    };
    const Case cases[] = {
        {2024, "龙", 5}, {1984, "鼠", 1}, {1901, "牛", 2}, {1900, "鼠", 1},
        {2048, "龙", 5}, {4, "鼠", 1},    {3, "猪", 12},   {2, "狗", 11},
        {1, "鸡", 10},   {0, "猴", 9},    {-1, "猪", 12},  {65536 + 2024, "龙", 5},
    };
    for (const Case& c : cases) {
        int number = 0;
        EXPECT_EQ(ZodiacOfYear(c.year, &number), c.animal) << "year " << c.year;
        EXPECT_EQ(number, c.number) << "year " << c.year;
    }
}

TEST(ZodiacOfYear, GivesTheTextAloneWithoutTheNumber) {
    EXPECT_EQ(ZodiacOfYear(2024), "龙");
    EXPECT_EQ(ZodiacOfYear(0), "猴");
}

}  // namespace
}  // namespace morvane
