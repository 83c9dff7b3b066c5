#include "calendar/holiday_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "calendar/ole_date.h"

namespace morvane {

// The chinese-days package's days (tests/calendar/chinese_days_1.5.7.tsv), built in.
std::span<const unsigned char> ChineseDaysReference();

namespace {

struct MarkedDay {
    WorkdayMark mark;
    std::string_view holiday;
};

long long FirstDay(const ScheduleRun& run) {
    return OleDayNumber(FirstDayYear(run), run.month, run.day);
}

CivilDateTime Civil(long long day) {
    return SplitOleDate(static_cast<double>(day)).value();
}

std::string Iso(long long day) {
    const CivilDateTime date = Civil(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

long long DayOfIso(std::string_view iso) {
    const auto number = [&](size_t at, size_t length) {
        return std::stoi(std::string(iso.substr(at, length)));
    };
    return OleDayNumber(number(0, 4), number(5, 2), number(8, 2));
}

std::map<long long, MarkedDay> TableDays() {
    std::map<long long, MarkedDay> days;
    for (const ScheduleRun& run : kScheduleRuns) {
        for (int offset = 0; offset < run.days; ++offset) {
            days[FirstDay(run) + offset] = {run.mark, kScheduleHolidayNames[run.holiday]};
        }
    }
    return days;
}

// Lines of "date<TAB>休 or 班<TAB>holiday", after comment lines that begin with '#'.
std::map<long long, MarkedDay> ReferenceDays() {
    const std::span<const unsigned char> bytes = ChineseDaysReference();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::map<long long, MarkedDay> days;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t markAt = line.find('\t') + 1;
        const size_t nameAt = line.find('\t', markAt) + 1;
        const std::string_view mark = line.substr(markAt, nameAt - 1 - markAt);
        days[DayOfIso(line)] = {mark == "休" ? WorkdayMark::kDayOff : WorkdayMark::kMakeUpWorkday,
                                line.substr(nameAt)};
    }
    return days;
}

TEST(HolidayTable, RunsAreInOrderAndNoDayIsInTwo) {
    ASSERT_FALSE(kScheduleRuns.empty());
    std::optional<long long> previousEnd;
    for (const ScheduleRun& run : kScheduleRuns) {
        SCOPED_TRACE(Iso(FirstDay(run)));
        EXPECT_GE(run.days, 1);
        EXPECT_NE(run.mark, WorkdayMark::kNone);
        EXPECT_LT(run.holiday, kScheduleHolidayNames.size());
        if (previousEnd) {
            EXPECT_GT(FirstDay(run), *previousEnd);
        }
        previousEnd = FirstDay(run) + run.days - 1;
    }
}

TEST(HolidayTable, EveryYearHasItsNoticeAndEachHolidayOneStretchOff) {
    std::set<int> years;
    std::set<std::pair<int, int>> holidaysOff;
    for (const ScheduleRun& run : kScheduleRuns) {
        years.insert(run.year);
        if (run.mark == WorkdayMark::kDayOff) {
            EXPECT_TRUE(holidaysOff.insert({run.year, run.holiday}).second)
                << run.year << " " << kScheduleHolidayNames[run.holiday];
        }
    }
    EXPECT_EQ(years.size(), static_cast<size_t>(kLastScheduleYear - kFirstScheduleYear + 1));
    EXPECT_EQ(*years.begin(), kFirstScheduleYear);
    EXPECT_EQ(*years.rbegin(), kLastScheduleYear);
}

// No notice has moved a weekday's work: every 班 is a Saturday or a Sunday.
TEST(HolidayTable, MakeUpWorkdaysAreSaturdaysOrSundays) {
    for (const auto& [day, marked] : TableDays()) {
        if (marked.mark == WorkdayMark::kMakeUpWorkday) {
            const int weekday = Civil(day).weekday;
            EXPECT_TRUE(weekday == 1 || weekday == 7) << Iso(day);
        }
    }
}

// A notice's days are in its year; only 元旦 reaches back into the December before.
TEST(HolidayTable, RunsLieInTheirNoticesYear) {
    for (const ScheduleRun& run : kScheduleRuns) {
        SCOPED_TRACE(Iso(FirstDay(run)));
        const bool newYear = kScheduleHolidayNames[run.holiday] == "元旦";
        for (const long long day : {FirstDay(run), FirstDay(run) + run.days - 1}) {
            const CivilDateTime date = Civil(day);
            EXPECT_TRUE(date.year == run.year ||
                        (newYear && date.year == run.year - 1 && date.month == 12))
                << Iso(day) << " in a run of " << run.year;
        }
    }
}

// Where the notice's words and the chinese-days package part: the notice's word is the table's.
// The package leaves out the weekend days that a notice joins to a holiday, and one 班 of the
// December before a 元旦.
struct Disagreement {
    std::string_view date;
    WorkdayMark notice;
    WorkdayMark package;
};

constexpr WorkdayMark kOff = WorkdayMark::kDayOff;
constexpr WorkdayMark kWork = WorkdayMark::kMakeUpWorkday;
constexpr WorkdayMark kNone = WorkdayMark::kNone;

constexpr Disagreement kDisagreements[] = {
    // 2006 元旦：“1月1日—3日放假……12月31日（星期六）上班”
    {"2005-12-31", kWork, kNone},
    // 2011 端午节：“6月4日至6日放假公休，共3天”
    {"2011-06-05", kOff, kNone},
    // 2012 端午节：“6月22日至24日放假公休，共3天”
    {"2012-06-23", kOff, kNone},
    // 2014 端午节：“6月2日放假，与周末连休”
    {"2014-05-31", kOff, kNone},
    {"2014-06-01", kOff, kNone},
    // 2014 中秋节：“9月8日放假，与周末连休”
    {"2014-09-06", kOff, kNone},
    {"2014-09-07", kOff, kNone},
    // 2015 劳动节：“5月1日放假，与周末连休”
    {"2015-05-02", kOff, kNone},
    {"2015-05-03", kOff, kNone},
    // 2015 端午节：“6月20日放假，6月22日（星期一）补休”, the Sunday between them
    {"2015-06-21", kOff, kNone},
    // 2015 纪念日：“9月3日至5日调休放假，共3天”
    {"2015-09-05", kOff, kNone},
    // 2016 元旦：“1月1日放假，与周末连休”
    {"2016-01-02", kOff, kNone},
    {"2016-01-03", kOff, kNone},
    // 2016 清明节：“4月4日放假，与周末连休”
    {"2016-04-02", kOff, kNone},
    {"2016-04-03", kOff, kNone},
    // 2017 劳动节：“5月1日放假，与周末连休”
    {"2017-04-29", kOff, kNone},
    {"2017-04-30", kOff, kNone},
    // 2018 元旦：“1月1日放假，与周末连休”
    {"2017-12-30", kOff, kNone},
    {"2017-12-31", kOff, kNone},
    // 2018 端午节：“6月18日放假，与周末连休”
    {"2018-06-16", kOff, kNone},
    {"2018-06-17", kOff, kNone},
    // 2018 中秋节：“9月24日放假，与周末连休”
    {"2018-09-22", kOff, kNone},
    {"2018-09-23", kOff, kNone},
    // 2024 元旦：“1月1日放假，与周末连休”
    {"2023-12-30", kOff, kNone},
    {"2023-12-31", kOff, kNone},
    // 2024 端午节：“6月10日放假，与周末连休”
    {"2024-06-08", kOff, kNone},
    {"2024-06-09", kOff, kNone},
};

WorkdayMark MarkOn(const std::map<long long, MarkedDay>& days, long long day) {
    const auto found = days.find(day);
    return found == days.end() ? WorkdayMark::kNone : found->second.mark;
}

TEST(HolidayTable, AgreesWithChineseDaysExceptWhereTheNoticesSayOtherwise) {
    const std::map<long long, MarkedDay> table = TableDays();
    const std::map<long long, MarkedDay> reference = ReferenceDays();
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(Civil(reference.begin()->first).year, kFirstScheduleYear);
    EXPECT_EQ(Civil(reference.rbegin()->first).year, kLastScheduleYear);

    std::map<long long, const Disagreement*> listed;
    for (const Disagreement& disagreement : kDisagreements) {
        const long long day = DayOfIso(disagreement.date);
        listed[day] = &disagreement;
        EXPECT_EQ(MarkOn(table, day), disagreement.notice) << disagreement.date;
        EXPECT_EQ(MarkOn(reference, day), disagreement.package) << disagreement.date;
    }
    std::set<long long> days;
    for (const auto& entry : table)
        days.insert(entry.first);
    for (const auto& entry : reference)
        days.insert(entry.first);
    for (const long long day : days) {
        if (listed.contains(day)) {
            continue;
        }
        SCOPED_TRACE(Iso(day));
        EXPECT_EQ(MarkOn(table, day), MarkOn(reference, day));
        const auto ours = table.find(day);
        const auto theirs = reference.find(day);
        if (ours != table.end() && theirs != reference.end()) {
            // The package's short names (清明, 中秋) are in the notices' (清明节, 国庆节、中秋节).
            EXPECT_NE(ours->second.holiday.find(theirs->second.holiday), std::string_view::npos)
                << ours->second.holiday << " / " << theirs->second.holiday;
        }
    }
}

}  // namespace
}  // namespace morvane
