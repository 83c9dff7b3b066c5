#include "calendar/lunar_date.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "calendar/lunar_year_table.h"
#include "calendar/ole_date.h"
#include "calendar/year_month.h"

namespace morvane {
namespace {

constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

// 1901-02-19, the first day of lunar 1901, is day 49 since 1901-01-01.
constexpr int kFirstLunarNewYear = 49;

constexpr std::array<std::string_view, 12> kZodiacAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                             "马", "羊", "猴", "鸡", "狗", "猪"};

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int LeapYearsThrough(int year) {
    return year / 4 - year / 100 + year / 400;
}

bool IsConvertible(const CivilDateTime& date) {
    const auto day = std::tie(date.year, date.month, date.day);
    return day >= std::make_tuple(1901, 2, 19) && date.year <= kLastAlmanacYear;
}

}  // namespace

int DaysSince1901(int year, int month, int day) {
    const bool pastLeapDay = IsLeapYear(year) && month > 2;
    return 365 * (year - 1901) + LeapYearsThrough(year - 1) - LeapYearsThrough(1900) +
           kDaysBeforeMonth[month - 1] + (pastLeapDay ? 1 : 0) + day - 1;
}

std::optional<LunarDate> ToLunarDate(double dateTime) {
    const std::optional<CivilDateTime> date = SplitOleDate(dateTime);
    if (!date || !IsConvertible(*date)) {
        return std::nullopt;
    }
    int remaining = DaysSince1901(date->year, date->month, date->day) - kFirstLunarNewYear;

    LunarDate lunar{kFirstTableYear, 1, 1, false};
    for (int length = LunarYearLength(lunar.year); remaining >= length;
         length = LunarYearLength(++lunar.year)) {
        remaining -= length;
    }
    for (;; ++lunar.month) {
        const MonthLengths lengths = LunarMonthLengths(lunar.year, lunar.month);
        if (remaining < lengths.ordinary) {
            break;
        }
        remaining -= lengths.ordinary;
        if (remaining < lengths.leap) {
            lunar.isLeapMonth = true;
            break;
        }
        remaining -= lengths.leap;
    }
    lunar.day = remaining + 1;
    return lunar;
}

LunarDate NextLunarDate(const LunarDate& date) {
    const MonthLengths lengths = LunarMonthLengths(date.year, date.month);
    const int length = date.isLeapMonth ? lengths.leap : lengths.ordinary;
    if (date.day < length) {
        return {date.year, date.month, date.day + 1, date.isLeapMonth};
    }
    if (!date.isLeapMonth && lengths.leap > 0) {
        return {date.year, date.month, 1, true};
    }
    if (date.month < 12) {
        return {date.year, date.month + 1, 1, false};
    }
    return {date.year + 1, 1, 1, false};
}

bool SolarToLunar(double dateTime, int& year, int& month, int& day, bool& isLeapMonth) {
    const std::optional<LunarDate> lunar = ToLunarDate(dateTime);
    if (!lunar) {
        return false;
    }
    year = lunar->year;
    month = lunar->month;
    day = lunar->day;
    isLeapMonth = lunar->isLeapMonth;
    return true;
}

std::string ZodiacOfYear(int year, int* animalNumber) {
    // The cycle is counted on the year as an unsigned 16-bit number; the remainder is kept
    // non-negative so that the years 0 to 3 (year 0 stands for a failed conversion) land on
    // the animals before 鼠 instead of outside the names.
    const int cycleYear = static_cast<std::uint16_t>(year);
    const int index = ((cycleYear - 4) % 12 + 12) % 12;
    if (animalNumber != nullptr) {
        *animalNumber = index + 1;
    }
    return std::string(kZodiacAnimals[index]);
}

}  // namespace morvane
