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

constexpr int MonthOfTerm(int term) {
    return term / 2 + 1;
}

}  // namespace

std::string_view SolarTermName(int term) {
    return kSolarTermNames.at(static_cast<std::size_t>(term));
}

std::optional<SolarTermDay> SolarTermOfYear(int year, int term) {
    if (year < kFirstAlmanacYear || year > kLastAlmanacYear || term < 0 ||
        term >= kSolarTermsPerYear) {
        return std::nullopt;
    }
    const std::string_view offsets = kSolarTermDayOffsets[year - kFirstAlmanacYear];
    const int day = kEarliestSolarTermDay[term] + (offsets[term] - '0');
    return SolarTermDay{MonthOfTerm(term), day};
}

std::vector<DatedSolarTerm> SolarTermsOfYear(int year) {
    std::vector<DatedSolarTerm> terms;
    for (int term = 0; term < kSolarTermsPerYear; ++term) {
        if (const std::optional<SolarTermDay> begins = SolarTermOfYear(year, term)) {
            terms.push_back({OleDayNumber(year, begins->month, begins->day), SolarTermName(term)});
        }
    }
    return terms;
}

std::optional<int> SolarTermOn(int year, int month, int day) {
    // Each month holds two terms, the earlier one first.
    for (const int term : {2 * (month - 1), 2 * (month - 1) + 1}) {
        const std::optional<SolarTermDay> begins = SolarTermOfYear(year, term);
        if (begins && begins->month == month && begins->day == day) {
            return term;
        }
    }
    return std::nullopt;
}

}  // namespace morvane
