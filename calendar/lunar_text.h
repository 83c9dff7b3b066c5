#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The lunar date of a date-time in the traditional form, 甲辰(龙)年一月初一. A leap month reads
// like the ordinary month of its number; a date that does not convert reads 庚申(猴)年零月初零.
std::string FormatLunarDate(double dateTime);

// The traditional form of a lunar year, month and day, as FormatLunarDate writes it.
std::string LunarDateText(int year, int month, int day);

// A lunar year as LunarDateText begins with it: 甲辰(龙)年.
std::string LunarYearText(int year);

// The numeral helpers below work on decimal texts (no sign, no leading zeros) character by
// character, never turning them back into numbers.

// The stem and branch of a year, 甲子 for 1984.
std::string SexagenaryYear(int year);

// The stem and the branch of a number 1 to 60 of the sixty-year cycle.
std::string HeavenlyStem(int sexagenaryNumber);
std::string EarthlyBranch(int sexagenaryNumber);

// ZodiacOfYear without the animal's number.
std::string ZodiacText(int year);

// 零 to 九 for the texts "0" to "9"; any other text comes back unchanged.
std::string DigitToChinese(std::string_view text);

// 一 .. 十二 for the texts "1" .. "12".
std::string MonthToChinese(std::string_view monthText);

// 初一 .. 三十 for the texts "1" .. "30".
std::string LunarDayName(std::string_view dayText);

// 正月, 二月 .. 十月, 冬月, 腊月 for the months 1 to 12; a leap month with 闰 before it: 闰六月.
std::string LunarMonthName(int month, bool isLeapMonth);

}  // namespace morvane
