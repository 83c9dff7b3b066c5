#include "calendar/holiday_schedule.h"

#include <algorithm>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

constexpr std::string_view kNewYear = "元旦";

std::string MonthDayText(const CivilDateTime& date) {
    return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

// Days written as a notice writes them: 2月15日至23日, 9月29日至10月6日, 4月5日; the month
// left out where it is the one just written.
std::string DayListText(const std::vector<long long>& days, bool asRanges) {
    std::string text;
    int lastMonth = 0;
    const auto append = [&](long long day) {
        const CivilDateTime date = DateOfDay(day);
        text += date.month == lastMonth ? std::to_string(date.day) + "日" : MonthDayText(date);
        lastMonth = date.month;
    };
    for (std::size_t i = 0; i < days.size();) {
        std::size_t end = i + 1;
        while (asRanges && end < days.size() && days[end] == days[end - 1] + 1) {
            ++end;
        }
        if (!text.empty()) {
            text += "、";
        }
        append(days[i]);
        if (end - i > 1) {
            text += "至";
            append(days[end - 1]);
        }
        i = end;
    }
    return text;
}

// The periods of one year's days, in the order of their first days off.
std::vector<HolidayPeriod> PeriodsOf(std::span<const ScheduledDay> days) {
    std::vector<HolidayPeriod> periods;
    for (const ScheduledDay& day : days) {
        auto period = std::ranges::find(periods, day.holiday, &HolidayPeriod::holiday);
        if (period == periods.end()) {
            periods.push_back({day.holiday, {}, {}});
            period = periods.end() - 1;
        }
        (day.mark == WorkdayMark::kDayOff ? period->daysOff : period->workdays)
            .push_back(day.oleDay);
    }
    std::erase_if(periods, [](const HolidayPeriod& period) { return period.daysOff.empty(); });
    std::ranges::sort(periods, {}, [](const HolidayPeriod& period) { return period.daysOff[0]; });
    return periods;
}

}  // namespace

std::string HolidayPeriod::Text() const {
    std::string text = holiday + " " + DayListText(daysOff, true) + "放假";
    if (!workdays.empty()) {
        text += "，" + DayListText(workdays, false) + "上班";
    }
    return text;
}

int ScheduleYearOf(long long oleDay, std::string_view holiday) {
    const CivilDateTime date = DateOfDay(oleDay);
    return date.month == 12 && holiday == kNewYear ? date.year + 1 : date.year;
}

HolidaySchedule HolidaySchedule::Official() {
    static const Years official = [] {
        Years years;
        for (const ScheduleRun& run : kScheduleRuns) {
            std::vector<ScheduledDay>& days = years[run.year];
            const long long first = OleDayNumber(FirstDayYear(run), run.month, run.day);
            for (long long day = first; day < first + run.days; ++day) {
                days.push_back({day, run.mark, std::string(kScheduleHolidayNames[run.holiday])});
            }
        }
        return years;
    }();
    HolidaySchedule schedule;
    schedule.official_ = &official;
    return schedule;
}

void HolidaySchedule::SetYear(int year, std::vector<ScheduledDay> days) {
    std::ranges::sort(days, {}, &ScheduledDay::oleDay);
    years_[year] = std::move(days);
}

bool HolidaySchedule::KnowsYear(int year) const {
    return years_.contains(year) || (official_ && official_->contains(year));
}

std::optional<ScheduledDay> HolidaySchedule::DayOf(long long oleDay) const {
    const int year = DateOfDay(oleDay).year;
    // A December day may be one of the next year's 元旦.
    for (const int notice : {year, year + 1}) {
        const std::span<const ScheduledDay> days = DaysOfYear(notice);
        const auto found = std::ranges::lower_bound(days, oleDay, {}, &ScheduledDay::oleDay);
        if (found != days.end() && found->oleDay == oleDay) {
            return *found;
        }
    }
    return std::nullopt;
}

std::span<const ScheduledDay> HolidaySchedule::DaysOfYear(int year) const {
    if (const auto found = years_.find(year); found != years_.end()) {
        return found->second;
    }
    if (official_) {
        if (const auto found = official_->find(year); found != official_->end()) {
            return found->second;
        }
    }
    return {};
}

std::optional<HolidayPeriod> HolidaySchedule::NextPeriod(long long fromDay) const {
    // A year not known ends the search: a period after it need not be the next one.
    for (int year = DateOfDay(fromDay).year; KnowsYear(year); ++year) {
        for (HolidayPeriod& period : PeriodsOf(DaysOfYear(year))) {
            if (period.daysOff.back() >= fromDay) {
                return std::move(period);
            }
        }
    }
    return std::nullopt;
}

}  // namespace morvane
