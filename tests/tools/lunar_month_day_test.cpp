#include "tools/lunar_month_day.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane {
namespace {

// With the spellings of Hong Kong and Taiwan (閏, 臘), pinyin input's 润 and l for L.
TEST(LunarMonthDay, ReadsChineseAndFigures) {
    struct Case {
        const char* text;
        int month, day;
        bool isLeapMonth;
    };
    const Case cases[] = {
        {"八月十五", 8, 15, false},  {"闰四月初一", 4, 1, true},    {"正月初一", 1, 1, false},
        {"一月初十", 1, 10, false},  {"冬月廿三", 11, 23, false},   {"十一月二十", 11, 20, false},
        {"腊月三十", 12, 30, false}, {"十二月廿九", 12, 29, false}, {"十月十九", 10, 19, false},
        {"8-15", 8, 15, false},      {"08-05", 8, 5, false},        {"闰4-1", 4, 1, true},
        {"L6-30", 6, 30, true},      {"12-30", 12, 30, false},      {"閏四月初一", 4, 1, true},
        {"臘月三十", 12, 30, false}, {"閏臘月初八", 12, 8, true},   {"润6-1", 6, 1, true},
        {"润二月十五", 2, 15, true}, {"l4-1", 4, 1, true},
    };
    for (const Case& c : cases) {
        const std::optional<LunarMonthDay> date = ParseLunarMonthDay(c.text);
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(date->month, c.month) << c.text;
        EXPECT_EQ(date->day, c.day) << c.text;
        EXPECT_EQ(date->isLeapMonth, c.isLeapMonth) << c.text;
    }
}

TEST(LunarMonthDay, RefusesWhatNoMonthHas) {
    for (const char* text :
         {"",         "8",     "8-",      "-15",        "13-1",   "0-1",        "8-0",
          "8-31",     "123-1", "8-1x",    "八月",       "月十五", "八月十六日", "十三月初一",
          "八月卅一", "闰",    "闰闰4-1", "2024-08-15", "８-15",  "閏",         "润闰4-1",
          "臘",       "臘八",  "臘月",    "x4-1"}) {
        EXPECT_FALSE(ParseLunarMonthDay(text).has_value()) << text;
    }
}

TEST(LunarMonthDay, NamesMonthsAsTheCalendarDoes) {
    EXPECT_EQ(LunarMonthName(1, false), "正月");
    EXPECT_EQ(LunarMonthName(6, true), "闰六月");
    EXPECT_EQ(LunarMonthName(11, false), "冬月");
    EXPECT_EQ(LunarMonthName(12, false), "腊月");
    EXPECT_EQ(LunarMonthDayText({4, 1, true}), "闰四月初一");
    EXPECT_EQ(LunarMonthDayText({12, 29, false}), "腊月廿九");
}

// What the names write, the reading reads back, for every month and day.
TEST(LunarMonthDay, ReadsBackEveryNameItWrites) {
    for (const bool isLeapMonth : {false, true}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 30; ++day) {
                const LunarMonthDay date{month, day, isLeapMonth};
                const std::optional<LunarMonthDay> read =
                    ParseLunarMonthDay(LunarMonthDayText(date));
                ASSERT_TRUE(read.has_value()) << LunarMonthDayText(date);
                EXPECT_EQ(read->month, month);
                EXPECT_EQ(read->day, day);
                EXPECT_EQ(read->isLeapMonth, isLeapMonth);
            }
        }
    }
}

}  // namespace
}  // namespace morvane
