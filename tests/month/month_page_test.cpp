#include "month/month_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

using enum DayNoteKind;

// A week's cells as "day note" texts, a dimmed day in brackets and today marked with *.
std::vector<std::string> WeekTexts(const MonthPage& page, int week) {
    std::vector<std::string> texts;
    for (int column = 0; column < 7; ++column) {
        const MonthCell& cell = page.cells.at(static_cast<std::size_t>(week * 7 + column));
        std::string text = std::to_string(cell.day) + " " + cell.note.text;
        if (!cell.inMonth) {
            text = "(" + text + ")";
        }
        if (cell.isToday) {
            text += "*";
        }
        texts.push_back(text);
    }
    return texts;
}

struct WeekCase {
    int week;
    std::vector<std::string> texts;
};

struct PageCase {
    const char* what;
    YearMonth shown;
    int todayYear, todayMonth, todayDay;
    const char* solarTitle;
    const char* lunarTitle;
    std::vector<WeekCase> someWeeks;
    const char* footer;
};

TEST(MonthPage, ShowsTheMonthsWeeksWithTheirNotesTitlesAndFooter) {
    const PageCase cases[] = {
        {"a leap month begins: 闰二月 on the 22nd",
         {2023, 3},
         2023,
         3,
         22,
         "2023年3月",
         "癸卯(兔)年",
         {{0, {"(27 初八)", "(28 初九)", "1 初十", "2 十一", "3 十二", "4 十三", "5 十四"}},
          {3, {"20 廿九", "21 春分", "22 闰二月*", "23 初二", "24 初三", "25 初四", "26 初五"}},
          {4, {"27 初六", "28 初七", "29 初八", "30 初九", "31 初十", "(1 十一)", "(2 十二)"}}},
         "农历癸卯年闰二月初一  距清明还有 14 天"},
        {"除夕 on 腊月廿九 and the new year within the month",
         {2025, 1},
         2025,
         1,
         20,
         "2025年1月",
         "甲辰(龙)年 乙巳(蛇)年",
         {{0, {"(30 三十)", "(31 腊月)", "1 元旦", "2 初三", "3 初四", "4 初五", "5 小寒"}},
          {4, {"27 廿八", "28 除夕", "29 春节", "30 初二", "31 初三", "(1 初四)", "(2 初五)"}}},
         "农历甲辰年腊月廿一  距小年还有 2 天"},
        {"a month that begins on a Sunday fills its six weeks",
         {2025, 6},
         2025,
         6,
         30,
         "2025年6月",
         "乙巳(蛇)年",
         {{0,
           {"(26 廿九)", "(27 五月)", "(28 初二)", "(29 初三)", "(30 初四)", "(31 端午)",
            "1 儿童节"}},
          {4, {"23 廿八", "24 廿九", "25 六月", "26 初二", "27 初三", "28 初四", "29 初五"}},
          {5,
           {"30 初六*", "(1 初七)", "(2 初八)", "(3 初九)", "(4 初十)", "(5 十一)", "(6 十二)"}}},
         "农历乙巳年六月初六  距建军节还有 32 天"},
        {"February of a leap year, today in another month and a festival today",
         {2024, 2},
         2024,
         3,
         8,
         "2024年2月",
         "癸卯(兔)年 甲辰(龙)年",
         {{1, {"5 廿六", "6 廿七", "7 廿八", "8 廿九", "9 除夕", "10 春节", "11 初二"}},
          {4, {"26 十七", "27 十八", "28 十九", "29 二十", "(1 廿一)", "(2 廿二)", "(3 廿三)"}}},
         "农历甲辰年正月廿八  今天是妇女节"},
    };
    for (const PageCase& test : cases) {
        SCOPED_TRACE(test.what);
        const MonthPage page = ComposeMonthPage(
            test.shown, OleDayNumber(test.todayYear, test.todayMonth, test.todayDay),
            HolidaySchedule::Official());
        EXPECT_EQ(page.solarTitle, test.solarTitle);
        EXPECT_EQ(page.lunarTitle, test.lunarTitle);
        EXPECT_EQ(page.cells.size(), static_cast<std::size_t>(kPageWeeks * 7));
        for (const WeekCase& week : test.someWeeks) {
            EXPECT_EQ(WeekTexts(page, week.week), week.texts) << "week " << week.week;
        }
        EXPECT_EQ(page.footer.first, test.footer);
    }
}

TEST(MonthPage, GivesEachNoteItsKind) {
    const MonthPage page = ComposeMonthPage({2025, 1}, OleDayNumber(2025, 1, 1), {});
    const auto kindOn = [&](int index) { return page.cells.at(index).note.kind; };
    EXPECT_EQ(kindOn(1), kLunarMonth);  // 2024-12-31, 腊月初一
    EXPECT_EQ(kindOn(2), kFestival);    // 元旦
    EXPECT_EQ(kindOn(3), kLunarDay);
    EXPECT_EQ(kindOn(6), kTerm);  // 小寒
}

TEST(MonthPage, OutsideTheLunarTableLeavesOnlyTheGregorianDays) {
    const MonthPage page = ComposeMonthPage({1901, 1}, OleDayNumber(2049, 1, 1), {});
    EXPECT_EQ(page.lunarTitle, "");
    EXPECT_EQ(page.cells.at(2).day, 2);
    EXPECT_EQ(page.cells.at(2).note, DayNote{});  // before lunar 1901; 元旦 is still known
    EXPECT_EQ(page.footer.first, "");
}

TEST(MonthPage, TheMonthsStepWithinTheAlmanac) {
    struct Case {
        YearMonth from;
        int months;
        YearMonth expected;
    };
    const Case cases[] = {
        {{2025, 1}, -1, {2024, 12}}, {{2024, 12}, 1, {2025, 1}}, {{2025, 6}, 0, {2025, 6}},
        {{2025, 6}, 19, {2027, 1}},  {{1901, 2}, -5, {1901, 1}}, {{2048, 11}, 3, {2048, 12}},
        {{2025, 3}, -26, {2023, 1}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(StepMonth(test.from, test.months), test.expected)
            << test.from.year << '-' << test.from.month << " by " << test.months;
    }
    EXPECT_EQ(MonthOfDay(OleDayNumber(2024, 2, 29)), (YearMonth{2024, 2}));
}

const MonthCell& CellOf(const MonthPage& page, int day) {
    const auto found = std::ranges::find_if(
        page.cells, [&](const MonthCell& cell) { return cell.inMonth && cell.day == day; });
    return *found;
}

TEST(MonthPage, EachDayCarriesItsMarkAndItsDetails) {
    const MonthPage page =
        ComposeMonthPage({2026, 2}, OleDayNumber(2026, 2, 10), HolidaySchedule::Official());
    struct Case {
        int day;
        WorkdayMark mark;
        bool isWeekend;
        FooterLines details;
    };
    const Case cases[] = {
        {14, WorkdayMark::kMakeUpWorkday, true, {"2月14日 农历乙巳年腊月廿七", "春节调休上班"}},
        {16, WorkdayMark::kDayOff, false, {"2月16日 农历乙巳年腊月廿九", "除夕 春节放假"}},
        {17, WorkdayMark::kDayOff, false, {"2月17日 农历丙午年正月初一", "春节 春节放假"}},
        {4, WorkdayMark::kNone, false, {"2月4日 农历乙巳年腊月十七", "立春 04:02交节 工作日"}},
        {8, WorkdayMark::kNone, true, {"2月8日 农历乙巳年腊月廿一", "休息日"}},
    };
    for (const Case& test : cases) {
        const MonthCell& cell = CellOf(page, test.day);
        EXPECT_EQ(cell.mark, test.mark) << test.day;
        EXPECT_EQ(cell.isWeekend, test.isWeekend) << test.day;
        EXPECT_EQ(cell.details, test.details) << test.day;
    }
}

// 清明 is a festival and a term, named once with the minute the term begins; 春节 fell on 立春
// in 1992.
TEST(MonthPage, ADayOfAFestivalAndATermNamesBoth) {
    const HolidaySchedule schedule = HolidaySchedule::Official();
    const MonthPage april = ComposeMonthPage({2026, 4}, OleDayNumber(2026, 4, 1), schedule);
    EXPECT_EQ(CellOf(april, 5).details.second, "清明 02:40交节 清明节放假");
    const MonthPage february = ComposeMonthPage({1992, 2}, OleDayNumber(1992, 2, 1), schedule);
    EXPECT_EQ(
        CellOf(february, 4).details,
        (FooterLines{"2月4日 农历壬申年正月初一", "春节 立春 21:48交节 1992年放假安排未收录"}));
}

TEST(MonthPage, TheFooterNamesTheNextHolidayPeriodOrTheYearNotKnown) {
    const HolidaySchedule official = HolidaySchedule::Official();
    struct Case {
        YearMonth shown;
        long long today;
        const char* second;
    };
    const Case cases[] = {
        {{2026, 1}, OleDayNumber(2026, 1, 20), "春节 2月15日至23日放假，2月14日、28日上班"},
        {{2027, 1}, OleDayNumber(2027, 1, 4), "2027年放假安排未收录"},
        {{2026, 12}, OleDayNumber(2027, 1, 4), "2027年放假安排未收录"},
        {{2026, 11}, OleDayNumber(2026, 11, 2), "2027年放假安排未收录"},
        {{2003, 5}, OleDayNumber(2026, 1, 20), "2003年放假安排未收录"},
    };
    for (const Case& test : cases) {
        const MonthPage page = ComposeMonthPage(test.shown, test.today, official);
        EXPECT_EQ(page.footer.second, test.second) << test.shown.year << '-' << test.shown.month;
    }
    const MonthPage unknown = ComposeMonthPage({2027, 2}, OleDayNumber(2027, 1, 4), official);
    EXPECT_EQ(CellOf(unknown, 5).mark, WorkdayMark::kNone);
    EXPECT_EQ(CellOf(unknown, 5).details.second, "除夕 2027年放假安排未收录");
}

}  // namespace
}  // namespace morvane
