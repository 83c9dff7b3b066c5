#include "tools/month_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

// A schedule of the user's own for a year the notices do not hold: 2027-02-06 休 and
// 2027-02-20 班, with 2027-02-06 today.
class MarkedMonth : public testing::Test {
  protected:
    MarkedMonth() {
        schedule.SetYear(2027, {{OleDayNumber(2027, 2, 6), WorkdayMark::kDayOff, "春节"},
                                {OleDayNumber(2027, 2, 20), WorkdayMark::kMakeUpWorkday, "春节"}});
        style.today = OleDayNumber(2027, 2, 6);
    }

    HolidaySchedule schedule;
    MonthGridStyle style;
};

TEST_F(MarkedMonth, MarksTheDaysBeforeTheirNumbersAndKeepsTheCells) {
    const std::string grid = MonthGrid(2027, 2, schedule, style);
    EXPECT_NE(grid.find("\n     1      2      3      4      5    休6      7\n"), std::string::npos)
        << grid;
    EXPECT_NE(grid.find("     19   班20     21\n"), std::string::npos) << grid;
    EXPECT_EQ(grid.find("未收录"), std::string::npos) << "a year the schedule holds:\n" << grid;
}

TEST_F(MarkedMonth, ColoursTheMarkApartFromTodaysNumber) {
    style.colour = true;
    const std::string grid = MonthGrid(2027, 2, schedule, style);
    EXPECT_NE(grid.find("    \x1b[31m休\x1b[0m\x1b[7m6\x1b[0m "), std::string::npos) << grid;
    EXPECT_NE(grid.find("   \x1b[34m班\x1b[0m20 "), std::string::npos) << grid;
}

TEST_F(MarkedMonth, SaysWhenTheYearIsNotKnownAndMarksNothing) {
    const std::string grid = MonthGrid(2028, 2, schedule, style);
    EXPECT_EQ(grid.find("休"), std::string::npos) << grid;
    EXPECT_TRUE(grid.ends_with("\n              2028年放假安排未收录\n")) << grid;
}

}  // namespace
}  // namespace morvane
