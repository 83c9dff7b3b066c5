#include "calendar/holiday_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

using enum WorkdayMark;

long long Day(int year, int month, int day) {
    return OleDayNumber(year, month, day);
}

std::vector<ScheduledDay> DaysOff(long long first, long long last, const std::string& holiday) {
    std::vector<ScheduledDay> days;
    for (long long day = first; day <= last; ++day) {
        days.push_back({day, kDayOff, holiday});
    }
    return days;
}

// A year as a user's file may give it: a period across the end of a month and one of a day.
HolidaySchedule Schedule2030() {
    std::vector<ScheduledDay> days = DaysOff(Day(2030, 9, 29), Day(2030, 10, 6), "中秋节、国庆节");
    days.push_back({Day(2030, 10, 8), kMakeUpWorkday, "中秋节、国庆节"});
    days.push_back({Day(2030, 10, 7), kMakeUpWorkday, "中秋节、国庆节"});
    days.push_back({Day(2030, 4, 5), kDayOff, "清明节"});
    HolidaySchedule schedule;
    schedule.SetYear(2030, days);
    return schedule;
}

TEST(HolidayPeriod, IsSummedUpAsANoticeWritesIt) {
    const HolidaySchedule schedule = Schedule2030();
    EXPECT_EQ(schedule.NextPeriod(Day(2030, 1, 1))->Text(), "清明节 4月5日放假");
    EXPECT_EQ(schedule.NextPeriod(Day(2030, 4, 6))->Text(),
              "中秋节、国庆节 9月29日至10月6日放假，10月7日、8日上班");
    EXPECT_EQ(HolidaySchedule::Official().NextPeriod(Day(2026, 1, 20))->Text(),
              "春节 2月15日至23日放假，2月14日、28日上班");
}

TEST(HolidayPeriod, TheNextIsTheOneUnderWayOrTheFirstToComeInTheKnownYears) {
    const HolidaySchedule official = HolidaySchedule::Official();
    struct Case {
        long long from;
        const char* holiday;
        long long firstDayOff;
    };
    const Case cases[] = {
        {Day(2026, 2, 20), "春节", Day(2026, 2, 15)},   // under way
        {Day(2026, 2, 23), "春节", Day(2026, 2, 15)},   // its last day
        {Day(2026, 2, 24), "清明节", Day(2026, 4, 4)},  // the make-up workday is no day off
        {Day(2025, 12, 20), "元旦", Day(2026, 1, 1)},   // into the next known year
    };
    for (const Case& test : cases) {
        const std::optional<HolidayPeriod> next = official.NextPeriod(test.from);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->holiday, test.holiday);
        EXPECT_EQ(next->daysOff.front(), test.firstDayOff);
    }
    // After 国庆节 of the last year known there is nothing to tell of.
    EXPECT_FALSE(official.NextPeriod(Day(2026, 10, 8)));
    EXPECT_FALSE(official.NextPeriod(Day(2027, 1, 4)));
}

TEST(HolidaySchedule, TellsAYearItDoesNotHoldFromOneWithoutHolidays) {
    HolidaySchedule schedule = HolidaySchedule::Official();
    EXPECT_TRUE(schedule.KnowsYear(2004));
    EXPECT_TRUE(schedule.KnowsYear(2026));
    EXPECT_FALSE(schedule.KnowsYear(2003));
    EXPECT_FALSE(schedule.KnowsYear(2027));
    EXPECT_FALSE(schedule.DayOf(Day(2027, 2, 6)));
    schedule.SetYear(2027, {});
    EXPECT_TRUE(schedule.KnowsYear(2027));
    EXPECT_FALSE(schedule.DayOf(Day(2027, 2, 6)));
}

TEST(HolidaySchedule, FindsADecemberDayOfTheNextYearsYuandan) {
    const HolidaySchedule official = HolidaySchedule::Official();
    for (const int day : {29, 30, 31}) {
        EXPECT_EQ(official.DayOf(Day(2007, 12, day))->holiday, "元旦") << day;
    }
    EXPECT_EQ(official.DaysOfYear(2008).front().oleDay, Day(2007, 12, 29));
    EXPECT_EQ(official.DayOf(Day(2007, 12, 29))->mark, kMakeUpWorkday);

    HolidaySchedule schedule;
    schedule.SetYear(2031, DaysOff(Day(2030, 12, 30), Day(2031, 1, 1), "元旦"));
    EXPECT_EQ(schedule.DayOf(Day(2030, 12, 31))->holiday, "元旦");
    EXPECT_EQ(schedule.NextPeriod(Day(2031, 1, 1))->Text(), "元旦 12月30日至1月1日放假");
    EXPECT_EQ(ScheduleYearOf(Day(2030, 12, 31), "元旦"), 2031);
    EXPECT_EQ(ScheduleYearOf(Day(2030, 12, 31), "春节"), 2030);
}

}  // namespace
}  // namespace morvane
