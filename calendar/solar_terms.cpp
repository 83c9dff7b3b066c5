#include "calendar/solar_terms.h"

#include <array>
#include <cstddef>

#include "calendar/ole_date.h"
#include "calendar/solar_term_table.h"

namespace morvane {
namespace {

constexpr std::array<std::string_view, kSolarTermsPerYear> kSolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

constexpr int kMinutesPerHour = 60;
constexpr std::size_t kFiguresPerMinute = 4;  // HHMM

constexpr int MonthOfTerm(int term) {
    return term / 2 + 1;
}

int Figures(std::string_view figures) {
    int value = 0;
    for (const char figure : figures) {
        value = value * 10 + (figure - '0');
    }
    return value;
}

}  // namespace

std::string_view SolarTermName(int term) {
    return kSolarTermNames.at(static_cast<std::size_t>(term));
}

std::string ClockMinuteText(int minute) {
    const int hours = minute / kMinutesPerHour;
    const int minutes = minute % kMinutesPerHour;
    return {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
            static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
}

std::optional<SolarTermDay> SolarTermOfYear(int year, int term) {
    if (year < kFirstAlmanacYear || year > kLastAlmanacYear || term < 0 ||
        term >= kSolarTermsPerYear) {
        return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(year - kFirstAlmanacYear);
    const std::size_t at = static_cast<std::size_t>(term);
    const int day = kEarliestSolarTermDay[at] + (kSolarTermDayOffsets[row][at] - '0');
    const std::string_view hhmm =
        kSolarTermMinutes[row].substr(at * kFiguresPerMinute, kFiguresPerMinute);
    const int minute = Figures(hhmm.substr(0, 2)) * kMinutesPerHour + Figures(hhmm.substr(2));
    return SolarTermDay{MonthOfTerm(term), day, minute};
}

std::vector<DatedSolarTerm> SolarTermsOfYear(int year) {
    std::vector<DatedSolarTerm> terms;
    for (int term = 0; term < kSolarTermsPerYear; ++term) {
        if (const std::optional<SolarTermDay> begins = SolarTermOfYear(year, term)) {
            terms.push_back({OleDayNumber(year, begins->month, begins->day), SolarTermName(term),
                             begins->minute});
        }
    }
    return terms;
}

std::optional<TermOfDay> SolarTermOn(int year, int month, int day) {
    // Each month holds two terms, the earlier one first.
    for (const int term : {2 * (month - 1), 2 * (month - 1) + 1}) {
        const std::optional<SolarTermDay> begins = SolarTermOfYear(year, term);
        if (begins && begins->month == month && begins->day == day) {
            return TermOfDay{term, begins->minute};
        }
    }
    return std::nullopt;
}

}  // namespace morvane
