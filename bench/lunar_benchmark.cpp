#include <benchmark/benchmark.h>

#include <string>

#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/ole_date.h"
#include "tools/lunar_lines.h"

namespace morvane {
namespace {

// Late in the table, where the conversion walks the most years.
const double kLateDay = OleDateFromCivil(2048, 12, 31, 12, 0, 0);
const double kEarlyDay = OleDateFromCivil(1901, 2, 19, 12, 0, 0);

void BM_SolarToLunar(benchmark::State& state, double dateTime) {
    int year = 0;
    int month = 0;
    int day = 0;
    bool isLeapMonth = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dateTime);
        benchmark::DoNotOptimize(SolarToLunar(dateTime, year, month, day, isLeapMonth));
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK_CAPTURE(BM_SolarToLunar, first_day, kEarlyDay);
BENCHMARK_CAPTURE(BM_SolarToLunar, last_day, kLateDay);

void BM_FormatLunarDate(benchmark::State& state) {
    double dateTime = kLateDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dateTime);
        std::string text = FormatLunarDate(dateTime);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatLunarDate);

void BM_WholeRangeDump(benchmark::State& state) {
    const long long first = OleDayNumber(1901, 2, 19);
    const long long last = OleDayNumber(2048, 12, 31);
    for (auto _ : state) {
        std::string lines;
        AppendLunarDayLines(lines, first, last);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * (last - first + 1));
}
BENCHMARK(BM_WholeRangeDump)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane
