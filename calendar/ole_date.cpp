#include "calendar/ole_date.h"

#include <cmath>

namespace morvane {
namespace {

constexpr double kHalfSecond = 1.0 / 172800.0;
constexpr int kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, by eras of 400 years so that the
// arithmetic stays in whole numbers for every year.
constexpr long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    const long long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr long long kOleEpochFromUnixEpoch = DaysFromCivil(1899, 12, 30);

void CivilFromDays(long long days, CivilDateTime& parts) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    parts.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
}

}  // namespace

long long OleDayNumber(int year, int month, int day) {
    return DaysFromCivil(year, month, day) - kOleEpochFromUnixEpoch;
}

double OleDateFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const double days = static_cast<double>(OleDayNumber(year, month, day));
    const double time = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
    return days < 0 ? days - time : days + time;
}

std::optional<CivilDateTime> SplitOleDate(double dateTime) {
    if (!(dateTime >= kFirstOleDate && dateTime <= kLastOleDate)) {
        return std::nullopt;
    }
    // Rounded on the time line itself: before 1899-12-30 the whole part counts back while the
    // fraction counts forward, and rounding the encoded value there would carry a time just
    // before midnight two days back instead of into the next day.
    const double encodedDays = std::trunc(dateTime);
    const double timeLine = encodedDays + std::fabs(dateTime - encodedDays);
    const double rounded = timeLine + kHalfSecond;
    const double wholeDays = std::floor(rounded);
    if (wholeDays > kLastOleDate) {
        return std::nullopt;
    }
    const long long days = static_cast<long long>(wholeDays);
    int seconds = static_cast<int>((rounded - wholeDays) * kSecondsPerDay);
    seconds = seconds < kSecondsPerDay ? seconds : kSecondsPerDay - 1;

    CivilDateTime parts;
    CivilFromDays(days + kOleEpochFromUnixEpoch, parts);
    parts.hour = seconds / 3600;
    parts.minute = seconds / 60 % 60;
    parts.second = seconds % 60;
    // Day 0, 1899-12-30, was a Saturday.
    parts.weekday = static_cast<int>(((days % 7 + 7) % 7 + 6) % 7) + 1;
    return parts;
}

CivilDateTime DateOfDay(long long oleDay) {
    return SplitOleDate(static_cast<double>(oleDay) + 0.5).value_or(CivilDateTime{});
}

}  // namespace morvane
