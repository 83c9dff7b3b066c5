#include "month/month_page.h"

#include <algorithm>
#include <optional>

#include "calendar/day_record.h"
#include "calendar/festivals.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/month_weeks.h"
#include "calendar/ole_date.h"
#include "calendar/schedule_texts.h"
#include "calendar/solar_terms.h"

namespace morvane {
namespace {

std::optional<LunarDate> LunarDateOfDay(long long day) {
    return ToLunarDate(static_cast<double>(day) + 0.5);
}

std::string LunarTitle(const MonthWeeks& weeks) {
    const std::optional<LunarDate> first = LunarDateOfDay(weeks.firstDay);
    const std::optional<LunarDate> last = LunarDateOfDay(weeks.nextDay - 1);
    if (!first || !last) {
        return last ? LunarYearText(last->year) : "";
    }
    if (first->year == last->year) {
        return LunarYearText(first->year);
    }
    return LunarYearText(first->year) + " " + LunarYearText(last->year);
}

// The festivals of every Gregorian year that the grid's days touch.
std::vector<Festival> FestivalsOfDays(long long firstDay, long long lastDay) {
    std::vector<Festival> festivals;
    const int firstYear = MonthOfDay(firstDay).year;
    const int lastYear = MonthOfDay(lastDay).year;
    for (int year = firstYear; year <= lastYear; ++year) {
        const std::vector<Festival> ofYear = FestivalsOfYear(year);
        festivals.insert(festivals.end(), ofYear.begin(), ofYear.end());
    }
    return festivals;
}

std::string NextFestivalText(long long today) {
    const int year = MonthOfDay(today).year;
    for (const Festival& festival : FestivalsOfDays(today, OleDayNumber(year + 1, 12, 31))) {
        if (festival.oleDay == today) {
            return "今天是" + std::string(festival.name);
        }
        if (festival.oleDay > today) {
            return "距" + std::string(festival.name) + "还有 " +
                   std::to_string(festival.oleDay - today) + " 天";
        }
    }
    return "";
}

std::string LunarDateLine(const LunarDate& lunar) {
    return "农历" + SexagenaryYear(lunar.year) + "年" +
           LunarMonthName(lunar.month, lunar.isLeapMonth) + LunarDayName(std::to_string(lunar.day));
}

// Whether the day is worked, as far as the schedule tells.
std::string WorkText(const DayRecord& record, bool isWeekend) {
    switch (record.mark) {
        case WorkdayMark::kDayOff:
            return record.holiday + "放假";
        case WorkdayMark::kMakeUpWorkday:
            return record.holiday + "调休上班";
        case WorkdayMark::kNone:
            break;
    }
    if (!record.scheduleKnown) {
        return UnknownScheduleText(record.date.year);
    }
    return isWeekend ? "休息日" : "工作日";
}

FooterLines DetailsOf(const DayRecord& record, bool isWeekend) {
    FooterLines lines;
    lines.first = std::to_string(record.date.month) + "月" + std::to_string(record.date.day) + "日";
    if (record.lunar) {
        lines.first += ' ';
        lines.first += LunarDateLine(*record.lunar);
    }
    // The term with the minute it begins (小寒 22:10交节, which keeps the time apart from the
    // text after it), once, even where a festival shares its name (清明).
    const std::string_view term = record.term ? SolarTermName(record.term->term) : "";
    std::string moment;
    if (record.term) {
        moment = ' ' + ClockMinuteText(record.term->minute) + "交节";
    }
    for (const std::string_view festival : record.festivals) {
        lines.second += std::string(festival) + (festival == term ? moment : "") + " ";
    }
    if (record.term && std::ranges::find(record.festivals, term) == record.festivals.end()) {
        lines.second += std::string(term) + moment + " ";
    }
    lines.second += WorkText(record, isWeekend);
    return lines;
}

std::string ScheduleLine(YearMonth shown, long long today, const HolidaySchedule& schedule) {
    if (!schedule.KnowsYear(shown.year)) {
        return UnknownScheduleText(shown.year);
    }
    if (const std::optional<HolidayPeriod> next = schedule.NextPeriod(today)) {
        return next->Text();
    }
    int year = MonthOfDay(today).year;
    while (schedule.KnowsYear(year)) {
        ++year;
    }
    return UnknownScheduleText(year);
}

}  // namespace

std::string HolidayFileProblemText(int line) {
    return line == 0 ? "holidays.txt 未能读取"
                     : "holidays.txt 第" + std::to_string(line) + "行未能读入";
}

std::string MonthFooter(long long today) {
    std::string footer;
    if (const std::optional<LunarDate> lunar = LunarDateOfDay(today)) {
        footer = LunarDateLine(*lunar);
    }
    const std::string festival = NextFestivalText(today);
    if (!footer.empty() && !festival.empty()) {
        footer += "  ";
    }
    return footer + festival;
}

MonthPage ComposeMonthPage(YearMonth shown, long long today, const HolidaySchedule& schedule) {
    const MonthWeeks weeks = WeeksOfMonth(shown.year, shown.month);
    const long long gridEnd = weeks.gridDay + static_cast<long long>(kPageWeeks) * kDaysPerWeek;
    MonthPage page;
    page.solarTitle = std::to_string(shown.year) + "年" + std::to_string(shown.month) + "月";
    page.lunarTitle = LunarTitle(weeks);
    for (const DayRecord& record : DayRecords(weeks.gridDay, gridEnd - 1, schedule)) {
        const bool isWeekend = (record.oleDay - weeks.gridDay) % kDaysPerWeek >= 5;
        page.cells.push_back({record.date.day, DayNoteOf(record), weeks.Contains(record.oleDay),
                              record.oleDay == today, isWeekend, record.mark,
                              DetailsOf(record, isWeekend)});
    }
    page.footer = {MonthFooter(today), ScheduleLine(shown, today, schedule)};
    return page;
}

}  // namespace morvane
