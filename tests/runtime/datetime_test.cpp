/*
 * Checks the conversion between OLE dates, which are days counted from 1899-12-30 with the time of
 * day as a fraction, and civil date parts. Fixed cases pin down rounding, dates before the epoch
 * and both ends of the range; a sweep then converts whole days there and back. The last test
 * replaces the process-wide clock and puts the real one back.
 */
#include "runtime/time/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvane {
namespace {

struct SplitCase {
    double dateTime;
    CivilDateTime expected;
};

// The ASSERT keeps an empty result from being dereferenced. It leaves only this helper, so the
// caller goes on with its next case.
void ExpectParts(double dateTime, const CivilDateTime& expected) {
    const auto parts = DateTimeParts(dateTime);
    ASSERT_TRUE(parts.has_value()) << dateTime;
    EXPECT_EQ(parts->year, expected.year) << dateTime;
    EXPECT_EQ(parts->month, expected.month) << dateTime;
    EXPECT_EQ(parts->day, expected.day) << dateTime;
    EXPECT_EQ(parts->hour, expected.hour) << dateTime;
    EXPECT_EQ(parts->minute, expected.minute) << dateTime;
    EXPECT_EQ(parts->second, expected.second) << dateTime;
    EXPECT_EQ(parts->weekday, expected.weekday) << dateTime;
}

TEST(DateTimeParts, SplitsOleDates) {
    constexpr double kSecond = 1.0 / 86400;
    // Weekdays run from 1 for Sunday to 7 for Saturday. For -1.25 the day is -1, 29 December, and
    // the 0.25 adds six hours to it; plain subtraction would give 18:00 on the 28th. Times round
    // to the nearest second before the split, so 86399.6 seconds become 86400 and carry into the
    // next day and weekday.
    const SplitCase cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 7}},
        {1.0, {1899, 12, 31, 0, 0, 0, 1}},
        {2.0, {1900, 1, 1, 0, 0, 0, 2}},
        {0.5, {1899, 12, 30, 12, 0, 0, 7}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 6}},  // the fraction counts forward before 1899-12-30
        {416.0, {1901, 2, 19, 0, 0, 0, 3}},
        {36585.0, {2000, 2, 29, 0, 0, 0, 3}},
        {45417.0 + (9 * 3600 + 7 * 60 + 3) * kSecond, {2024, 5, 5, 9, 7, 3, 1}},
        {45657.0 + 86399 * kSecond, {2024, 12, 31, 23, 59, 59, 3}},
        {45331.0 + 86399.6 * kSecond, {2024, 2, 10, 0, 0, 0, 7}},  // rounds to the next day
        {45331.0 + 86399.4 * kSecond, {2024, 2, 9, 23, 59, 59, 6}},
        {45331.0 + 0.6 * kSecond, {2024, 2, 9, 0, 0, 1, 6}},
        {45331.0 + 0.4 * kSecond, {2024, 2, 9, 0, 0, 0, 6}},
        {-115858.0, {1582, 10, 15, 0, 0, 0, 6}},
        {-657434.0, {100, 1, 1, 0, 0, 0, 6}},
        {2958465.0, {9999, 12, 31, 0, 0, 0, 6}},
    };
    for (const auto& [dateTime, expected] : cases) {
        ExpectParts(dateTime, expected);
    }
}

TEST(DateTimeParts, NothingOutsideTheYearsOneHundredToNineThousandNineHundredNinetyNine) {
    // The first value is refused although its fraction, counted forward, would fall on 1 January
    // 100. NaN compares false with every bound, so a range check has to be worded to reject it.
    const double outside[] = {
        -657434.0001,
        2958466.0,
        2958465.0 + 86399.9 / 86400,  // rounds into the year 10000
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (double dateTime : outside) {
        EXPECT_FALSE(DateTimeParts(dateTime).has_value()) << dateTime;
    }
}

TEST(OleDateFromCivil, RoundTripsEveryDayAndSecondsOfTheDay) {
    // Whole numbers of this size are exact in a double, so the step gathers no error and the days
    // can be compared with ==. ASSERT stops at the first bad day.
    for (double day = -800.0; day < 80000.0; day += 1.0) {
        const auto parts = SplitOleDate(day);
        ASSERT_TRUE(parts.has_value());
        ASSERT_EQ(OleDateFromCivil(parts->year, parts->month, parts->day), day);
    }
    const double times[] = {0.0, 1.0, 59.0, 3600.0, 43200.0, 86399.0};
    for (double day : {-500.0, 0.0, 45657.0}) {
        for (double seconds : times) {
            // Before the epoch the seconds are subtracted: 01:00 on day -500 is -500 - 3600 /
            // 86400, about -500.0417.
            const auto parts = SplitOleDate(day + (day < 0 ? -seconds : seconds) / 86400);
            ASSERT_TRUE(parts.has_value());
            EXPECT_EQ(parts->hour * 3600 + parts->minute * 60 + parts->second, seconds) << day;
        }
    }
}

class PinnedClockTest : public ::testing::Test {
  protected:
    // The pinned clock outlives the test that set it, so it is released here even when an
    // assertion ends the body early.
    void TearDown() override { SetClockForTesting({}); }
};

TEST_F(PinnedClockTest, CurrentDateTimeFollowsThePinnedClockUntilReleased) {
    SetClockForTesting([] { return 45657.5; });
    EXPECT_EQ(CurrentDateTime(), 45657.5);
    SetClockForTesting({});
    const double now = CurrentDateTime();
    EXPECT_GT(now, OleDateFromCivil(2024, 1, 1));
    // The product is not exact in binary, so this allows four units in the last place, about two
    // microseconds here.
    EXPECT_DOUBLE_EQ(std::round(now * 86400), now * 86400) << "whole seconds";
}

}  // namespace
}  // namespace morvane
