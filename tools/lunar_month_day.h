#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/lunar_text.h"  // LunarMonthName, which the names here are built on

namespace morvane {

// A lunar month and day without a year: a birthday, a festival, a date asked for.
struct LunarMonthDay {
    int month = 0;
    int day = 0;
    bool isLeapMonth = false;
};

// The month's name and the day's: 八月十五, 闰四月初一.
std::string LunarMonthDayText(const LunarMonthDay& date);

// A month and day written in Chinese (八月十五, 闰四月初一, 正月初一, 冬月廿三; a month may also
// be written 一月, 十一月, 十二月; 腊月 also 臘月) or in figures (8-15, 08-15), with 闰, 閏, 润, L
// or l before a leap month (闰4-1, 閏四月初一, l4-01). Nothing for anything else; the day is not
// checked against a month's length.
std::optional<LunarMonthDay> ParseLunarMonthDay(std::string_view text);

}  // namespace morvane
