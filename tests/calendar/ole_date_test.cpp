#include "calendar/ole_date.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr double kSecond = 1.0 / 86400;

// Before 1899-12-30 a date-time is encoded as -(days back) - (time of day), so a time just
// before midnight has the largest magnitude of its day; rounding must still carry it forward
// into the next day, as it does after 1899-12-30.
TEST(SplitOleDate, RoundsToTheNextDayJustBeforeMidnightOnEitherSideOf1899) {
    struct Case {
        double dateTime;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {-1.0 - 86399.6 * kSecond, 1899, 12, 30, 0, 0, 0},     // 1899-12-29 23:59:59.6
        {-1.0 - 86399.4 * kSecond, 1899, 12, 29, 23, 59, 59},  // stays on its day
        {-0.0 - 86399.6 * kSecond, 1899, 12, 31, 0, 0, 0},     // 1899-12-30 23:59:59.6
        {-2.0 - 0.6 * kSecond, 1899, 12, 28, 0, 0, 1},
        {-2.0 - 0.4 * kSecond, 1899, 12, 28, 0, 0, 0},
        {1.0 + 86399.6 * kSecond, 1900, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto parts = SplitOleDate(c.dateTime);
        ASSERT_TRUE(parts.has_value()) << c.dateTime;
        EXPECT_EQ(parts->year, c.year) << c.dateTime;
        EXPECT_EQ(parts->month, c.month) << c.dateTime;
        EXPECT_EQ(parts->day, c.day) << c.dateTime;
        EXPECT_EQ(parts->hour * 3600 + parts->minute * 60 + parts->second,
                  c.hour * 3600 + c.minute * 60 + c.second)
            << c.dateTime;
    }
}

}  // namespace
}  // namespace morvane
