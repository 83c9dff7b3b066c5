#pragma once

#include <string>

namespace morvane {

// What the card writes, all from one reading of the clock.
struct CardTexts {
    std::string solar;    // 2024年   5月: a one-digit month keeps 月 in the same column
    std::string lunar;    // 甲辰(龙)年一月初一
    std::string day;      // 05
    std::string weekday;  // 日, 一 .. 六
    std::string time;     // 09:07:03
};

CardTexts ComposeCardTexts(double dateTime);

}  // namespace morvane
