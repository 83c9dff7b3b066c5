#include "card/card_texts.h"

#include <gtest/gtest.h>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

struct TextsCase {
    double dateTime;
    CardTexts expected;
};

TEST(CardTexts, ComposesEveryTextFromOneReading) {
    const TextsCase cases[] = {
        {OleDateFromCivil(2024, 5, 5, 9, 7, 3),
         {"2024年   5月", "甲辰(龙)年三月廿七", "05", "日", "09:07:03"}},
        {OleDateFromCivil(2024, 12, 31, 23, 59, 59),
         {"2024年  12月", "甲辰(龙)年十二月初一", "31", "二", "23:59:59"}},
        {OleDateFromCivil(2025, 1, 1, 0, 0, 0),
         {"2025年   1月", "甲辰(龙)年十二月初二", "01", "三", "00:00:00"}},
        {OleDateFromCivil(2024, 2, 10, 12, 30, 0),
         {"2024年   2月", "甲辰(龙)年一月初一", "10", "六", "12:30:00"}},
        {OleDateFromCivil(2049, 1, 1, 8, 0, 0),  // past the lunar table
         {"2049年   1月", "庚申(猴)年零月初零", "01", "五", "08:00:00"}},
    };
    for (const auto& [dateTime, expected] : cases) {
        const CardTexts texts = ComposeCardTexts(dateTime);
        EXPECT_EQ(texts.solar, expected.solar);
        EXPECT_EQ(texts.lunar, expected.lunar);
        EXPECT_EQ(texts.day, expected.day);
        EXPECT_EQ(texts.weekday, expected.weekday);
        EXPECT_EQ(texts.time, expected.time);
    }
}

TEST(CardTexts, HalfASecondBeforeMidnightIsAlreadyTheNextDayEverywhere) {
    const double lateEvening = OleDateFromCivil(2024, 2, 9, 23, 59, 59) + 0.6 / 86400;
    const CardTexts texts = ComposeCardTexts(lateEvening);
    EXPECT_EQ(texts.day, "10");
    EXPECT_EQ(texts.time, "00:00:00");
    EXPECT_EQ(texts.lunar, "甲辰(龙)年一月初一");
}

}  // namespace
}  // namespace morvane
