#include "calendar/festivals.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/lunar_date.h"
#include "calendar/ole_date.h"
#include "calendar/solar_terms.h"

namespace morvane {
namespace {

std::vector<long long> DaysNamed(int year, std::string_view name,
                                 XiaonianCustom custom = XiaonianCustom::kNorthern) {
    std::vector<long long> days;
    for (const Festival& festival : FestivalsOfYear(year, custom)) {
        if (festival.name == name) {
            days.push_back(festival.oleDay);
        }
    }
    return days;
}

std::vector<long long> Day(int year, int month, int day) {
    return {OleDayNumber(year, month, day)};
}

TEST(Festivals, FallOnTheirKnownDays) {
    struct Case {
        int year;
        const char* name;
        int month, day;
    };
    const Case cases[] = {
        {2025, "春节", 1, 29},   {2024, "中秋", 9, 17},   {2024, "端午", 6, 10},
        {2024, "除夕", 2, 9},    {2025, "除夕", 1, 28},   {2024, "清明", 4, 4},
        {2025, "清明", 4, 4},    {2024, "腊八", 1, 18},   {2025, "元宵", 2, 12},
        {2024, "国庆节", 10, 1}, {2024, "教师节", 9, 10}, {1901, "春节", 2, 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysNamed(c.year, c.name), Day(c.year, c.month, c.day)) << c.year << c.name;
    }
}

TEST(Festivals, XiaonianIsTheTwentyThirdInTheNorthAndTheTwentyFourthInTheSouth) {
    EXPECT_EQ(DaysNamed(2025, "小年"), Day(2025, 1, 22));
    EXPECT_EQ(DaysNamed(2025, "小年", XiaonianCustom::kSouthern), Day(2025, 1, 23));
    EXPECT_EQ(DaysNamed(2024, "小年"), Day(2024, 2, 2));
    EXPECT_EQ(DaysNamed(2024, "小年", XiaonianCustom::kSouthern), Day(2024, 2, 3));
}

// 腊月 of lunar 2024 to 2028 has 29 days: 除夕 is 廿九 there, the eve of 春节.
TEST(Festivals, ChuxiIsTheTwentyNinthWhereTheTwelfthMonthHasTwentyNineDays) {
    for (int year = 2025; year <= 2029; ++year) {
        const std::vector<long long> chuxi = DaysNamed(year, "除夕");
        ASSERT_EQ(chuxi.size(), 1u) << year;
        const std::optional<LunarDate> lunar = ToLunarDate(static_cast<double>(chuxi[0]));
        ASSERT_TRUE(lunar.has_value());
        EXPECT_EQ(lunar->month, 12) << year;
        EXPECT_EQ(lunar->day, 29) << year;
    }
}

// Over the whole range: each lunar festival once a lunar year (a leap month repeats none, and
// a Gregorian year may hold two 腊八), never in a leap month and on its lunar day; 除夕 the day
// before 春节; 清明 on its term.
TEST(Festivals, ComeOnceALunarYearOnTheirDaysThroughTheWholeRange) {
    const std::map<std::string_view, std::pair<int, int>> lunarDays = {
        {"春节", {1, 1}},  {"元宵", {1, 15}},  {"龙抬头", {2, 2}}, {"端午", {5, 5}},
        {"七夕", {7, 7}},  {"中元", {7, 15}},  {"中秋", {8, 15}},  {"重阳", {9, 9}},
        {"腊八", {12, 8}}, {"小年", {12, 23}}, {"除夕", {12, 0}},
    };
    std::map<std::pair<int, std::string_view>, int> perLunarYear;
    for (int year = 1901; year <= 2048; ++year) {
        for (const Festival& festival : FestivalsOfYear(year)) {
            const auto known = lunarDays.find(festival.name);
            if (known == lunarDays.end()) {
                continue;
            }
            const LunarDate lunar = ToLunarDate(static_cast<double>(festival.oleDay)).value();
            const std::string where = std::to_string(year) + " " + std::string(festival.name);
            EXPECT_FALSE(lunar.isLeapMonth) << where;
            EXPECT_EQ(lunar.month, known->second.first) << where;
            if (known->second.second != 0) {
                EXPECT_EQ(lunar.day, known->second.second) << where;
            }
            ++perLunarYear[{lunar.year, festival.name}];
        }
        if (year > 1901) {
            EXPECT_EQ(DaysNamed(year, "除夕").at(0) + 1, DaysNamed(year, "春节").at(0)) << year;
        }
        const SolarTermDay qingming = SolarTermOfYear(year, kQingmingTerm).value();
        EXPECT_EQ(DaysNamed(year, "清明"), Day(year, 4, qingming.day)) << year;
        EXPECT_EQ(DaysNamed(year, "国庆节"), Day(year, 10, 1)) << year;
    }
    for (int lunarYear = 1901; lunarYear <= 2047; ++lunarYear) {
        for (const auto& [name, day] : lunarDays) {
            EXPECT_EQ((perLunarYear[{lunarYear, name}]), 1) << lunarYear << " " << name;
        }
    }
}

TEST(Festivals, ComeInTheOrderOfTheirDays) {
    const std::vector<Festival> festivals = FestivalsOfYear(2024);
    ASSERT_FALSE(festivals.empty());
    for (std::size_t i = 1; i < festivals.size(); ++i) {
        EXPECT_LE(festivals[i - 1].oleDay, festivals[i].oleDay) << festivals[i].name;
    }
}

TEST(Festivals, EarlyIn1901OnlyTheGregorianOnesAndNoneOutsideTheRange) {
    EXPECT_EQ(DaysNamed(1901, "元旦"), Day(1901, 1, 1));
    EXPECT_TRUE(DaysNamed(1901, "腊八").empty());
    EXPECT_TRUE(DaysNamed(1901, "除夕").empty());
    EXPECT_TRUE(FestivalsOfYear(1900).empty());
    EXPECT_TRUE(FestivalsOfYear(2049).empty());
}

}  // namespace
}  // namespace morvane
