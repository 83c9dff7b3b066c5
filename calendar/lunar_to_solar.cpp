#include "calendar/lunar_to_solar.h"

#include <algorithm>

#include "calendar/lunar_year_table.h"
#include "calendar/ole_date.h"
#include "calendar/year_month.h"

namespace morvane {
namespace {

long long OleDayOfLunarNewYear(int year) {
    long long day = OleDayNumber(1901, 2, 19);
    for (int earlier = kFirstAlmanacYear; earlier < year; ++earlier) {
        day += LunarYearLength(earlier);
    }
    return day;
}

LunarDateDay Fault(LunarDateFault fault) {
    return {0, fault};
}

}  // namespace

LunarDateDay DayOfLunarDate(const LunarDate& date) {
    if (date.year < kFirstAlmanacYear || date.year > kLastAlmanacYear) {
        return Fault(LunarDateFault::kYearOutsideTable);
    }
    if (date.month < 1 || date.month > 12) {
        return Fault(LunarDateFault::kNoSuchMonth);
    }
    if (date.isLeapMonth && LeapMonthOf(date.year) != date.month) {
        return Fault(LunarDateFault::kNoSuchLeapMonth);
    }
    const MonthLengths lengths = LunarMonthLengths(date.year, date.month);
    const int monthLength = date.isLeapMonth ? lengths.leap : lengths.ordinary;
    if (date.day < 1 || date.day > monthLength) {
        return Fault(LunarDateFault::kNoSuchDay);
    }
    long long day = OleDayOfLunarNewYear(date.year);
    for (int month = 1; month < date.month; ++month) {
        const MonthLengths earlier = LunarMonthLengths(date.year, month);
        day += earlier.ordinary + earlier.leap;
    }
    day += (date.isLeapMonth ? lengths.ordinary : 0) + date.day - 1;
    if (day > OleDayNumber(kLastAlmanacYear, 12, 31)) {
        return Fault(LunarDateFault::kAfterLastDay);
    }
    return {day, LunarDateFault::kNone};
}

LunarDateDay DayOfLunarAnniversary(int year, int month, int day, bool isLeapMonth) {
    if (year < kFirstAlmanacYear || year > kLastAlmanacYear) {
        return Fault(LunarDateFault::kYearOutsideTable);
    }
    if (month < 1 || month > 12) {
        return Fault(LunarDateFault::kNoSuchMonth);
    }
    if (day < 1 || day > 30) {
        return Fault(LunarDateFault::kNoSuchDay);
    }
    const bool inLeapMonth = isLeapMonth && LeapMonthOf(year) == month;
    const MonthLengths lengths = LunarMonthLengths(year, month);
    const int monthLength = inLeapMonth ? lengths.leap : lengths.ordinary;
    return DayOfLunarDate({year, month, std::min(day, monthLength), inLeapMonth});
}

}  // namespace morvane
