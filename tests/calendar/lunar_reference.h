#pragma once

// An account of the lunar calendar kept apart from the program's: the year table written out
// as text and read here, and the names of the traditional form as plain lists.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::lunar_reference {

struct Month {
    int number;
    bool isLeap;
    int length;
};

struct Year {
    int year;
    std::vector<Month> months;  // in calendar order, a leap month after the one it follows
};

// The lunar years 1901 to 2049.
const std::vector<Year>& Years();

// Year to the month its leap month follows, for the years that have one.
const std::map<int, int>& LeapMonths();

// The sixty-year cycle from 甲子, which 1984 opens.
inline constexpr int kCycleStartYear = 1984;
inline constexpr std::array<std::string_view, 60> kStemBranchNames = {
    "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉", "甲戌", "乙亥",
    "丙子", "丁丑", "戊寅", "己卯", "庚辰", "辛巳", "壬午", "癸未", "甲申", "乙酉", "丙戌", "丁亥",
    "戊子", "己丑", "庚寅", "辛卯", "壬辰", "癸巳", "甲午", "乙未", "丙申", "丁酉", "戊戌", "己亥",
    "庚子", "辛丑", "壬寅", "癸卯", "甲辰", "乙巳", "丙午", "丁未", "戊申", "己酉", "庚戌", "辛亥",
    "壬子", "癸丑", "甲寅", "乙卯", "丙辰", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥",
};
inline constexpr std::array<std::string_view, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                              "马", "羊", "猴", "鸡", "狗", "猪"};
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
inline constexpr std::array<std::string_view, 30> kDayNames = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
};

// The traditional form built from the lists above.
std::string Text(int year, int month, int day);

struct GregorianDay {
    int year;
    int month;
    int day;

    friend bool operator==(const GregorianDay&, const GregorianDay&) = default;
};

GregorianDay NextDay(GregorianDay day);

}  // namespace morvane::lunar_reference
