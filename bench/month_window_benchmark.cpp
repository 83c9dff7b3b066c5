// What the month window costs when it opens: from the tick that ends the half second of rest
// on the card (the hover event itself only starts that timer) to the window's first paint,
// and a turn of the wheel to the next month's paint. On the real Qt backend on Qt's offscreen
// platform, with set.ini read from a configuration folder of its own and the clock pinned; and
// the page that a draw composes, on its own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/offscreen_card.h"
#include "bench/repaint_setup.h"
#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "config/holiday_file.h"
#include "month/month_page.h"
#include "month/month_texts.h"
#include "month/month_window.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

Window* card = nullptr;

// As the card opens it once the pointer has rested on it: the benchmark has no pointer to rest.
void OpenMonth() {
    LoadWindow(MonthWindowLayout(), card);
}

void CloseMonth() {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->Destroy();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opening, drawing and the paint that the window system gets; the close is not timed.
void BM_OpenMonthWindow(benchmark::State& state) {
    UseSetIni(true);
    StepClock(0);
    for (auto _ : state) {
        OpenMonth();
        QCoreApplication::processEvents();
        state.PauseTiming();
        CloseMonth();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMonthWindow)->Unit(benchmark::kMillisecond);

void BM_TurnMonth(benchmark::State& state) {
    UseSetIni(true);
    StepClock(0);
    OpenMonth();
    QCoreApplication::processEvents();
    Window& month = *WindowOfLayout(kMonthWindowName);
    int notches = -1;
    for (auto _ : state) {
        TurnMonth(month, notches);
        QCoreApplication::processEvents();
        notches = -notches;
    }
    CloseMonth();
}
BENCHMARK(BM_TurnMonth)->Unit(benchmark::kMillisecond);

// Resting the pointer on one day, then on another: the footer drawn with the day's details.
void BM_PointAtADay(benchmark::State& state) {
    UseSetIni(true);
    StepClock(0);
    OpenMonth();
    QCoreApplication::processEvents();
    Window& month = *WindowOfLayout(kMonthWindowName);
    const int row = kMonthBorder + kMonthHeaderHeight + kWeekdayRowHeight + kMonthCell / 2;
    int column = 0;
    for (auto _ : state) {
        PointAtDay(month, kMonthBorder + column * kMonthCell + kMonthCell / 2, row);
        QCoreApplication::processEvents();
        column = 1 - column;
    }
    CloseMonth();
}
BENCHMARK(BM_PointAtADay)->Unit(benchmark::kMillisecond);

// A month's page alone, with the schedule and the user's holidays.txt read as a draw reads them.
void BM_ComposeMonthPage(benchmark::State& state) {
    const long long today = OleDayNumber(2026, 2, 10);
    for (auto _ : state) {
        const HolidaySchedule schedule = LoadHolidaySchedule([](std::string_view) {}).schedule;
        benchmark::DoNotOptimize(ComposeMonthPage({2026, 2}, today, schedule));
    }
}
BENCHMARK(BM_ComposeMonthPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    return morvane::RunBenchmarksWithCard(argc, argv, morvane::card);
}
