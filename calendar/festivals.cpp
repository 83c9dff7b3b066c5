#include "calendar/festivals.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calendar/lunar_to_solar.h"
#include "calendar/ole_date.h"
#include "calendar/solar_terms.h"

namespace morvane {
namespace {

struct DayRule {
    int month, day;
    std::string_view name;
};

// 三十 is the last day of a month of 30 days and, through the anniversary rule, of one of 29.
constexpr int kLastDayOfMonth = 30;
// 小年's day depends on the custom.
constexpr int kXiaonianDay = 0;
constexpr int kXiaonianNorth = 23;
constexpr int kXiaonianSouth = 24;

constexpr std::array<DayRule, 11> kLunarFestivals = {{
    {1, 1, "春节"},
    {1, 15, "元宵"},
    {2, 2, "龙抬头"},
    {5, 5, "端午"},
    {7, 7, "七夕"},
    {7, 15, "中元"},
    {8, 15, "中秋"},
    {9, 9, "重阳"},
    {12, 8, "腊八"},
    {12, kXiaonianDay, "小年"},
    {12, kLastDayOfMonth, "除夕"},
}};

constexpr std::array<DayRule, 8> kGregorianFestivals = {{
    {1, 1, "元旦"},
    {3, 8, "妇女节"},
    {5, 1, "劳动节"},
    {5, 4, "青年节"},
    {6, 1, "儿童节"},
    {8, 1, "建军节"},
    {9, 10, "教师节"},
    {10, 1, "国庆节"},
}};

// A lunar festival of a lunar year, in its ordinary month only.
std::optional<long long> LunarFestivalDay(int lunarYear, int month, int day) {
    const LunarDateDay found = DayOfLunarAnniversary(lunarYear, month, day, false);
    if (found.fault != LunarDateFault::kNone) {
        return std::nullopt;
    }
    return found.oleDay;
}

}  // namespace

std::vector<Festival> FestivalsOfYear(int year, XiaonianCustom xiaonian) {
    const std::optional<SolarTermDay> qingming = SolarTermOfYear(year, kQingmingTerm);
    if (!qingming) {
        return {};
    }
    const long long first = OleDayNumber(year, 1, 1);
    const long long last = OleDayNumber(year, 12, 31);
    std::vector<Festival> festivals;
    const auto addLunar = [&](int lunarYear, int month, int day, std::string_view name) {
        const std::optional<long long> found = LunarFestivalDay(lunarYear, month, day);
        if (found && *found >= first && *found <= last) {
            festivals.push_back({*found, name});
        }
    };
    const int xiaonianDay = xiaonian == XiaonianCustom::kNorthern ? kXiaonianNorth : kXiaonianSouth;
    // The end of the previous lunar year reaches into January and February.
    for (const int lunarYear : {year - 1, year}) {
        for (const DayRule& rule : kLunarFestivals) {
            addLunar(lunarYear, rule.month, rule.day == kXiaonianDay ? xiaonianDay : rule.day,
                     rule.name);
        }
    }
    festivals.push_back({OleDayNumber(year, qingming->month, qingming->day), "清明"});
    for (const DayRule& rule : kGregorianFestivals) {
        festivals.push_back({OleDayNumber(year, rule.month, rule.day), rule.name});
    }
    std::stable_sort(festivals.begin(), festivals.end(),
                     [](const Festival& a, const Festival& b) { return a.oleDay < b.oleDay; });
    return festivals;
}

}  // namespace morvane
