#include "calendar/lunar_text.h"

#include <array>
#include <cstddef>

#include "calendar/lunar_date.h"

namespace morvane {
namespace {

constexpr std::array<std::string_view, 10> kChineseDigits = {"零", "一", "二", "三", "四",
                                                             "五", "六", "七", "八", "九"};

// Chosen by the last digit of the cycle number; 0 (10, 20, ... 60) is 癸.
constexpr std::array<std::string_view, 10> kHeavenlyStems = {"癸", "甲", "乙", "丙", "丁",
                                                             "戊", "己", "庚", "辛", "壬"};

// Chosen by the cycle number modulo 12; 0 is 亥.
constexpr std::array<std::string_view, 12> kEarthlyBranches = {"亥", "子", "丑", "寅", "卯", "辰",
                                                               "巳", "午", "未", "申", "酉", "戌"};

// Two-digit day names by their first digit: the round ten has a name of its own, the others
// a prefix before the last digit.
struct DayTens {
    char firstDigit;
    std::string_view roundTen;
    std::string_view prefix;
};

constexpr std::array<DayTens, 3> kDayTens = {{
    {'1', "初十", "十"},
    {'2', "二十", "廿"},
    {'3', "三十", "卅"},
}};

// The months whose usual names differ from their numerals.
constexpr std::array<std::string_view, 12> kLunarMonthNames = {"正", "二", "三", "四", "五", "六",
                                                               "七", "八", "九", "十", "冬", "腊"};

}  // namespace

std::string FormatLunarDate(double dateTime) {
    // A date outside the table is written from zeros rather than refused, so that the card
    // still shows a text.
    int year = 0;
    int month = 0;
    int day = 0;
    bool isLeapMonth = false;
    SolarToLunar(dateTime, year, month, day, isLeapMonth);
    return LunarDateText(year, month, day);
}

std::string LunarYearText(int year) {
    return SexagenaryYear(year) + "(" + ZodiacText(year) + ")年";
}

std::string LunarDateText(int year, int month, int day) {
    std::string text = LunarYearText(year);
    text += MonthToChinese(std::to_string(month));
    text += "月";
    text += LunarDayName(std::to_string(day));
    return text;
}

std::string SexagenaryYear(int year) {
    // 1984 (remainder 4) is 甲子, number 1 of the cycle.
    int number = (year % 60 + 60) % 60 - 3;
    if (number <= 0) {
        number += 60;
    }
    return HeavenlyStem(number) + EarthlyBranch(number);
}

std::string HeavenlyStem(int sexagenaryNumber) {
    const char lastDigit = std::to_string(sexagenaryNumber).back();
    return std::string(kHeavenlyStems[lastDigit - '0']);
}

std::string EarthlyBranch(int sexagenaryNumber) {
    int number = sexagenaryNumber;
    if (number > 12) {
        number %= 12;
    }
    // 12 and anything else outside 1 to 11 is 亥.
    const bool named = number >= 1 && number <= 11;
    return std::string(kEarthlyBranches[named ? number : 0]);
}

std::string ZodiacText(int year) {
    int animalNumber = 0;
    return ZodiacOfYear(year, &animalNumber);
}

std::string DigitToChinese(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return std::string(kChineseDigits[text[0] - '0']);
    }
    return std::string(text);
}

std::string MonthToChinese(std::string_view monthText) {
    if (monthText.size() != 2) {
        return DigitToChinese(monthText);
    }
    const std::string_view lastDigit = monthText.substr(1);
    return lastDigit == "0" ? "十" : "十" + DigitToChinese(lastDigit);
}

std::string LunarDayName(std::string_view dayText) {
    if (dayText.size() != 2) {
        return "初" + DigitToChinese(dayText);
    }
    const std::string_view lastDigit = dayText.substr(1);
    for (const DayTens& tens : kDayTens) {
        if (dayText[0] != tens.firstDigit) {
            continue;
        }
        if (lastDigit == "0") {
            return std::string(tens.roundTen);
        }
        return std::string(tens.prefix) + DigitToChinese(lastDigit);
    }
    return "";
}

std::string LunarMonthName(int month, bool isLeapMonth) {
    std::string name = isLeapMonth ? "闰" : "";
    name += kLunarMonthNames.at(static_cast<std::size_t>(month - 1));
    name += "月";
    return name;
}

}  // namespace morvane
