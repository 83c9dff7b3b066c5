#include "calendar/day_record.h"

#include "calendar/year_month.h"

namespace morvane {

std::vector<DayRecord> DayRecords(long long firstDay, long long lastDay,
                                  const HolidaySchedule& schedule, XiaonianCustom xiaonian) {
    std::vector<DayRecord> records;
    if (lastDay < firstDay) {
        return records;
    }
    records.reserve(static_cast<std::size_t>(lastDay - firstDay + 1));
    std::vector<Festival> festivals;
    int festivalsYear = 0;
    for (long long day = firstDay; day <= lastDay; ++day) {
        const double noon = static_cast<double>(day) + 0.5;
        DayRecord record;
        record.oleDay = day;
        record.date = DateOfDay(day);
        // The next day's lunar date follows from the day before's, within the years it has.
        const bool follows =
            !records.empty() && records.back().lunar && record.date.year <= kLastAlmanacYear;
        record.lunar = follows ? NextLunarDate(*records.back().lunar) : ToLunarDate(noon);
        const CivilDateTime& date = record.date;
        if (date.year != festivalsYear) {
            festivals = FestivalsOfYear(date.year, xiaonian);
            festivalsYear = date.year;
        }
        for (const Festival& festival : festivals) {
            if (festival.oleDay == day) {
                record.festivals.push_back(festival.name);
            }
        }
        record.term = SolarTermOn(date.year, date.month, date.day);
        record.scheduleKnown = schedule.KnowsYear(date.year);
        if (const std::optional<ScheduledDay> scheduled = schedule.DayOf(day)) {
            record.mark = scheduled->mark;
            record.holiday = scheduled->holiday;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace morvane
