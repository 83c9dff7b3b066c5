#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "card/card_layout.h"
#include "runtime/ui.h"

namespace morvane {

// Runs the benchmarks given on the command line on the real Qt backend, on Qt's offscreen
// platform, with a configuration folder of their own, once the card window is loaded into
// `card`.
inline int RunBenchmarksWithCard(int argc, char** argv, Window*& card) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    InitialiseRuntime(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    card = LoadWindow(CardLayout());
    if (card == nullptr) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace morvane
