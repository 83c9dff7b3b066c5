// What one tick of the card costs: RepaintCard on the real Qt backend, on Qt's offscreen
// platform, with set.ini read from a configuration folder of its own.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

Window* card = nullptr;

// No set.ini: every colour falls back to its default after a failed open. A full one: every
// colour is found in the file, as after a first save.
void UseSetIni(bool present) {
    QFile::remove(QString::fromStdString(ColourSchemePath()));
    if (present) {
        SaveColourScheme(DefaultColourScheme());
    }
}

void BM_RepaintCard(benchmark::State& state, bool withSetIni) {
    UseSetIni(withSetIni);
    for (auto _ : state) {
        RepaintCard(*card);
    }
}
BENCHMARK_CAPTURE(BM_RepaintCard, no_set_ini, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintCard, full_set_ini, true)->Unit(benchmark::kMicrosecond);

// The repaint together with the window's own paint of the new picture, which follows it in
// the event loop.
void BM_RepaintAndShowCard(benchmark::State& state) {
    UseSetIni(true);
    for (auto _ : state) {
        RepaintCard(*card);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RepaintAndShowCard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    morvane::InitialiseRuntime(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    morvane::card = morvane::LoadWindow(morvane::CardLayout());
    if (morvane::card == nullptr) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
