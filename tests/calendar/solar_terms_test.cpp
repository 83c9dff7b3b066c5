#include "calendar/solar_terms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "calendar/ole_date.h"
#include "calendar/solar_term_table.h"

namespace morvane {
namespace {

// Dates published by others for terms of recent years, in China Standard Time. The equinoxes
// and solstices are in the U.S. Naval Observatory's table of Earth's seasons (in UT; the
// hour is given here to show the day in UTC+8); the others are the dates printed in the
// almanacs of those years.
struct PublishedTerm {
    int year, month, day;
    const char* name;
};

TEST(SolarTerms, FallOnThePublishedDays) {
    const PublishedTerm published[] = {
        {2024, 12, 21, "冬至"},                                               // 09:21 UT
        {2025, 2, 3, "立春"},   {2024, 2, 4, "立春"}, {2024, 3, 20, "春分"},  // 03:06 UT
        {2023, 6, 21, "夏至"},                                                // 14:58 UT
        {2020, 12, 21, "冬至"},                                               // 10:02 UT
        {2021, 12, 21, "冬至"},  // 15:59 UT: a minute before midnight in UTC+8
        {2022, 4, 5, "清明"},   {2025, 4, 4, "清明"}, {2019, 2, 4, "立春"},
    };
    for (const PublishedTerm& p : published) {
        const std::optional<TermOfDay> term = SolarTermOn(p.year, p.month, p.day);
        ASSERT_TRUE(term.has_value()) << p.year << "-" << p.month << "-" << p.day;
        EXPECT_EQ(SolarTermName(term->term), p.name) << p.year << "-" << p.month << "-" << p.day;
    }
}

// The minutes that the U.S. Naval Observatory gives for the seasons (rounded, in UT) and the
// one of 2025's 立春 in the almanacs, in UTC+8. They lie far enough from a half-minute that
// the uncertainty of Delta T leaves them as they are.
TEST(SolarTerms, BeginAtThePublishedMinutes) {
    struct PublishedMoment {
        int year, term, minute;
    };
    const PublishedMoment published[] = {
        {2024, 5, 11 * 60 + 6},    // 春分 03:06 UT
        {2023, 11, 22 * 60 + 58},  // 夏至 14:58 UT
        {2020, 23, 18 * 60 + 2},   // 冬至 10:02 UT
        {2021, 23, 23 * 60 + 59},  // 冬至 15:59 UT
        {2025, 2, 22 * 60 + 10},   // 立春
    };
    for (const PublishedMoment& p : published) {
        EXPECT_EQ(SolarTermOfYear(p.year, p.term).value().minute, p.minute)
            << p.year << " " << SolarTermName(p.term);
    }
}

TEST(SolarTerms, WriteTheirMinuteAsAClockShowsIt) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {9, "00:09"}, {60, "01:00"}, {13 * 60 + 5, "13:05"}, {1439, "23:59"}};
    for (const auto& [minute, text] : cases) {
        EXPECT_EQ(ClockMinuteText(minute), text) << minute;
    }
}

TEST(SolarTerms, NamesRunFromXiaohanToDongzhiWithQingmingSeventh) {
    EXPECT_EQ(SolarTermName(0), "小寒");
    EXPECT_EQ(SolarTermName(2), "立春");
    EXPECT_EQ(SolarTermName(kQingmingTerm), "清明");
    EXPECT_EQ(SolarTermName(23), "冬至");
}

// A wrong digit in the table moves one term by a day or more: the gaps to its neighbours
// then leave the 14 to 16 days that the Sun takes for 15 degrees at any time of year.
TEST(SolarTerms, FollowEachOtherFourteenToSixteenDaysApartThroughTheWholeRange) {
    double previous = 0;
    for (int year = kFirstAlmanacYear; year <= kLastAlmanacYear; ++year) {
        for (int term = 0; term < kSolarTermsPerYear; ++term) {
            const std::optional<SolarTermDay> begins = SolarTermOfYear(year, term);
            ASSERT_TRUE(begins.has_value()) << year << " term " << term;
            EXPECT_EQ(begins->month, term / 2 + 1) << year << " term " << term;
            const double day = static_cast<double>(OleDayNumber(year, begins->month, begins->day));
            if (previous != 0) {
                EXPECT_GE(day - previous, 14) << year << " " << SolarTermName(term);
                EXPECT_LE(day - previous, 16) << year << " " << SolarTermName(term);
            }
            EXPECT_EQ(SolarTermOn(year, begins->month, begins->day),
                      (TermOfDay{term, begins->minute}));
            previous = day;
        }
    }
}

TEST(SolarTerms, AreKnownOnlyFor1901To2048) {
    EXPECT_FALSE(SolarTermOfYear(1900, 23).has_value());
    EXPECT_FALSE(SolarTermOfYear(2049, 0).has_value());
    EXPECT_FALSE(SolarTermOfYear(2024, 24).has_value());
    EXPECT_FALSE(SolarTermOfYear(2024, -1).has_value());
    EXPECT_TRUE(SolarTermOfYear(1901, 0).has_value());
    EXPECT_TRUE(SolarTermOfYear(2048, 23).has_value());
}

TEST(SolarTerms, AreOnNoOtherDay) {
    EXPECT_FALSE(SolarTermOn(2024, 12, 20).has_value());
    EXPECT_FALSE(SolarTermOn(2024, 12, 22).has_value());
    EXPECT_FALSE(SolarTermOn(2024, 13, 1).has_value());
    EXPECT_FALSE(SolarTermOn(2049, 1, 5).has_value());
}

}  // namespace
}  // namespace morvane
