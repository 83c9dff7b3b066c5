#include "month/month_page.h"

#include <algorithm>
#include <optional>

#include "calendar/festivals.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/month_weeks.h"
#include "calendar/ole_date.h"

namespace morvane {
namespace {

constexpr int kMonthsPerYear = 12;

int MonthIndex(YearMonth month) {
    return month.year * kMonthsPerYear + month.month - 1;
}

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

}  // namespace

std::string MonthFooter(long long today) {
    std::string footer;
    if (const std::optional<LunarDate> lunar = LunarDateOfDay(today)) {
        footer = "农历" + SexagenaryYear(lunar->year) + "年" +
                 LunarMonthName(lunar->month, lunar->isLeapMonth) +
                 LunarDayName(std::to_string(lunar->day));
    }
    const std::string festival = NextFestivalText(today);
    if (!footer.empty() && !festival.empty()) {
        footer += "  ";
    }
    return footer + festival;
}

YearMonth StepMonth(YearMonth from, int months) {
    const int index = std::clamp(MonthIndex(from) + months, MonthIndex(kFirstAlmanacMonth),
                                 MonthIndex(kLastAlmanacMonth));
    return {index / kMonthsPerYear, index % kMonthsPerYear + 1};
}

YearMonth MonthOfDay(long long day) {
    const std::optional<CivilDateTime> civil = SplitOleDate(static_cast<double>(day) + 0.5);
    return civil ? YearMonth{civil->year, civil->month} : kFirstAlmanacMonth;
}

MonthPage ComposeMonthPage(YearMonth shown, long long today) {
    const MonthWeeks weeks = WeeksOfMonth(shown.year, shown.month);
    const long long gridEnd = weeks.gridDay + static_cast<long long>(weeks.weeks) * kDaysPerWeek;
    const std::vector<Festival> festivals = FestivalsOfDays(weeks.gridDay, gridEnd - 1);
    MonthPage page;
    page.solarTitle = std::to_string(shown.year) + "年" + std::to_string(shown.month) + "月";
    page.lunarTitle = LunarTitle(weeks);
    for (long long day = weeks.gridDay; day < gridEnd; ++day) {
        const std::optional<CivilDateTime> civil = SplitOleDate(static_cast<double>(day) + 0.5);
        page.cells.push_back(
            {civil ? civil->day : 0, DayNoteOf(day, festivals), weeks.Contains(day), day == today});
    }
    page.footer = MonthFooter(today);
    return page;
}

}  // namespace morvane
