#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calendar/festivals.h"
#include "calendar/holiday_schedule.h"
#include "calendar/solar_term_table.h"
#include "tools/almanac_calendar.h"
#include "tools/almanac_lines.h"
#include "tools/icalendar.h"

namespace morvane {
namespace {

// --terms and --festivals for every year of the table.
void BM_TermsAndFestivalsOfTheWholeRange(benchmark::State& state) {
    for (auto _ : state) {
        std::string lines;
        for (int year = kFirstAlmanacYear; year <= kLastAlmanacYear; ++year) {
            AppendSolarTermLines(lines, year);
            AppendFestivalLines(lines, year, XiaonianCustom::kNorthern);
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_TermsAndFestivalsOfTheWholeRange)->Unit(benchmark::kMillisecond);

// --ics over all 148 years with two birthdays, one of them in a leap month, and the official
// 休 and 班 days (--days-off).
void BM_CalendarFileOfTheWholeRange(benchmark::State& state) {
    const std::vector<Birthday> birthdays = {{"张三", {8, 15, false}}, {"李四", {4, 1, true}}};
    const HolidaySchedule daysOff = HolidaySchedule::Official();
    for (auto _ : state) {
        std::string file;
        AppendCalendarStart(file);
        for (int year = kFirstAlmanacYear; year <= kLastAlmanacYear; ++year) {
            for (const AllDayEvent& event :
                 AlmanacEventsOfYear(year, birthdays, daysOff, XiaonianCustom::kNorthern)) {
                AppendEvent(file, event, "20260101T000000Z");
            }
        }
        AppendCalendarEnd(file);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_CalendarFileOfTheWholeRange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane
