#pragma once

#include <string>
#include <vector>

#include "calendar/day_note.h"
#include "calendar/holiday_schedule.h"
#include "calendar/year_month.h"

namespace morvane {

// The two lines at the foot of the page.
struct FooterLines {
    std::string first;
    std::string second;

    bool operator==(const FooterLines&) const = default;
};

struct MonthCell {
    int day;  // of its own month
    DayNote note;
    bool inMonth;  // false: a day of the month before or after, shown dimmed
    bool isToday;
    bool isWeekend;  // in the columns of 六 and 日
    WorkdayMark mark;
    // What the footer says of the day while the pointer rests on it: its date and full lunar
    // date; every festival and term it carries and whether it is worked.
    FooterLines details;

    bool operator==(const MonthCell&) const = default;
};

// What the month window shows of a month, with today picked out wherever it lies.
struct MonthPage {
    std::string solarTitle;  // 2025年1月
    // 乙巳(蛇)年; the two lunar years where a new one begins within the month.
    std::string lunarTitle;
    // Six whole weeks, Monday first, whatever the month, so that the window keeps its size.
    std::vector<MonthCell> cells;
    // Today's lunar date and the next festival: 农历乙巳年腊月廿三  距春节还有 7 天; then the
    // next holiday period as its notice sums it up, or that the holidays of the year shown, or
    // of the year after the last known one, are not known.
    FooterLines footer;
};

inline constexpr int kPageWeeks = 6;

MonthPage ComposeMonthPage(YearMonth shown, long long today, const HolidaySchedule& schedule);

// Today's lunar date and the next festival.
std::string MonthFooter(long long today);

// What the footer says in place of the next holiday period while a line of the user's
// holidays.txt cannot be read: holidays.txt 第3行未能读入; line 0, the whole file.
std::string HolidayFileProblemText(int line);

}  // namespace morvane
