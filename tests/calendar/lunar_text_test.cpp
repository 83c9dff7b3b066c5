#include "calendar/lunar_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "calendar/ole_date.h"
#include "tests/calendar/lunar_reference.h"

namespace morvane {
namespace {

namespace reference = lunar_reference;

TEST(LunarText, StemAndBranchOfEachCycleNumberFollowTheCycle) {
    for (int number = 1; number <= 60; ++number) {
        EXPECT_EQ(HeavenlyStem(number) + EarthlyBranch(number),
                  reference::kStemBranchNames[number - 1])
            << "number " << number;
    }
}

TEST(LunarText, NumbersOutsideTheCycleStillGiveAStemAndABranch) {
    EXPECT_EQ(HeavenlyStem(0), "癸");
    EXPECT_EQ(EarthlyBranch(0), "亥");
    EXPECT_EQ(HeavenlyStem(-3), "丙");
    EXPECT_EQ(EarthlyBranch(-3), "亥");
}

TEST(LunarText, SexagenaryYearNamesTheYearInTheCycle) {
    struct Case {
        int year;
        const char* name;
    };
    const Case cases[] = {{1984, "甲子"}, {1983, "癸亥"}, {2024, "甲辰"}, {1900, "庚子"},
                          {2048, "戊辰"}, {0, "庚申"},    {4, "甲子"},    {-59, "辛酉"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SexagenaryYear(c.year), c.name) << "year " << c.year;
    }
}

TEST(LunarText, ZodiacTextIsTheAnimalOfTheYear) {
    EXPECT_EQ(ZodiacText(2024), "龙");
    EXPECT_EQ(ZodiacText(0), "猴");
}

TEST(LunarText, DigitToChineseTurnsOnlyASingleDigit) {
    const char* const digits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(DigitToChinese(std::to_string(digit)), digits[digit]);
    }
    for (const char* text : {"10", "", "a", "-1", "一"}) {
        EXPECT_EQ(DigitToChinese(text), text);
    }
}

TEST(LunarText, MonthAndDayNamesOfEveryNumber) {
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(MonthToChinese(std::to_string(month)), reference::kMonthNames[month - 1]);
    }
    for (int day = 1; day <= 30; ++day) {
        EXPECT_EQ(LunarDayName(std::to_string(day)), reference::kDayNames[day - 1]);
    }
}

TEST(LunarText, NumbersNoMonthOrDayHasAreStillNamedSafely) {
    EXPECT_EQ(MonthToChinese("0"), "零");
    EXPECT_EQ(LunarDayName("0"), "初零");
    EXPECT_EQ(LunarDayName("45"), "");
    EXPECT_EQ(LunarDayName("100"), "初100");
}

struct FormatCase {
    int year, month, day;
    double secondsIntoDay;
    const char* text;
};

TEST(FormatLunarDate, WritesTheTraditionalForm) {
    const FormatCase cases[] = {
        {2024, 2, 10, 0, "甲辰(龙)年一月初一"},       {2024, 2, 19, 0, "甲辰(龙)年一月初十"},
        {2024, 2, 29, 0, "甲辰(龙)年一月二十"},       {2024, 3, 1, 0, "甲辰(龙)年一月廿一"},
        {2024, 12, 31, 0, "甲辰(龙)年十二月初一"},    {2025, 1, 28, 0, "甲辰(龙)年十二月廿九"},
        {2025, 1, 29, 0, "乙巳(蛇)年一月初一"},       {2023, 2, 20, 0, "癸卯(兔)年二月初一"},
        {2023, 3, 22, 0, "癸卯(兔)年二月初一"},  // the leap second month reads the same
        {1901, 2, 19, 0, "辛丑(牛)年一月初一"},       {2048, 12, 31, 0, "戊辰(龙)年十一月廿七"},
        {2024, 2, 19, 43200, "甲辰(龙)年一月初十"},   {2024, 2, 19, 86399, "甲辰(龙)年一月初十"},
        {2024, 2, 19, 86399.6, "甲辰(龙)年一月十一"},
    };
    for (const FormatCase& c : cases) {
        const double dateTime = OleDateFromCivil(c.year, c.month, c.day) + c.secondsIntoDay / 86400;
        EXPECT_EQ(FormatLunarDate(dateTime), c.text)
            << c.year << "-" << c.month << "-" << c.day << " +" << c.secondsIntoDay << " s";
    }
}

TEST(FormatLunarDate, DateTimesOutsideTheTableReadAsZeros) {
    const double outside[] = {OleDateFromCivil(1901, 2, 18), OleDateFromCivil(2049, 1, 1),
                              OleDateFromCivil(2048, 12, 31) + 86399.6 / 86400, 0.0,
                              std::numeric_limits<double>::quiet_NaN()};
    for (double dateTime : outside) {
        EXPECT_EQ(FormatLunarDate(dateTime), "庚申(猴)年零月初零") << "date-time " << dateTime;
    }
}

TEST(LunarDateText, JoinsYearMonthAndDayNames) {
    EXPECT_EQ(LunarDateText(2024, 1, 10), "甲辰(龙)年一月初十");
    EXPECT_EQ(LunarDateText(2033, 11, 30), "癸丑(牛)年十一月三十");
}

}  // namespace
}  // namespace morvane
