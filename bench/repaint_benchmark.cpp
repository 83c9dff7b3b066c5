// What one tick of the card costs: RepaintCard on the real Qt backend, on Qt's offscreen
// platform, with set.ini read from a configuration folder of its own and the clock pinned:
// the same second again (the card at rest, as far as the repaint can tell), the next second
// every call (the live card), or the next day every call (every daily text new each time).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/offscreen_card.h"
#include "bench/repaint_setup.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

Window* card = nullptr;

void BM_RepaintCard(benchmark::State& state, double step, bool withSetIni) {
    UseSetIni(withSetIni);
    StepClock(step);
    for (auto _ : state) {
        RepaintCard(*card);
    }
}
BENCHMARK_CAPTURE(BM_RepaintCard, same_second, 0.0, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCard, same_second_no_set_ini, 0.0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCard, next_second, kSecond, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCard, next_day, kDay, true)->Unit(benchmark::kMicrosecond);

// The repaint together with the window's own paint of what changed, which follows it in the
// event loop.
void BM_RepaintAndShowCard(benchmark::State& state) {
    UseSetIni(true);
    StepClock(kSecond);
    for (auto _ : state) {
        RepaintCard(*card);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RepaintAndShowCard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    return morvane::RunBenchmarksWithCard(argc, argv, morvane::card);
}
