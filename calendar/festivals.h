#pragma once

#include <string_view>
#include <vector>

namespace morvane {

// 小年 is kept on 腊月廿三 in the north and on 廿四 in the south.
enum class XiaonianCustom { kNorthern, kSouthern };

struct Festival {
    long long oleDay;  // whole days since 1899-12-30
    std::string_view name;
};

// The festivals of a Gregorian year from 1901 to 2048, in the order of their days (where two
// share a day, the lunar one first): those of the lunar calendar, never in a leap month, with
// 除夕 on the last day of 腊月, whether 廿九 or 三十; 清明 on the day of its term; and the
// Gregorian ones. Lunar 1900 lies outside the table, so early 1901 has only Gregorian ones.
std::vector<Festival> FestivalsOfYear(int year,
                                      XiaonianCustom xiaonian = XiaonianCustom::kNorthern);

}  // namespace morvane
