// What a save of the colour scheme costs on the disk that holds set.ini: the file is replaced
// and flushed, so the figure is mostly the disk's flush time. The configuration folder is a
// fresh one under the system's temporary folder (TMPDIR chooses the disk).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "config/colour_scheme.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class ConfigHome {
  public:
    ConfigHome() {
        // Of this run alone, so that two runs side by side do not save over each other.
        std::string pattern =
            (fs::temp_directory_path() / "morvane-store-benchmark-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no fresh temporary folder");
        }
        path_ = pattern;
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~ConfigHome() { fs::remove_all(path_); }

  private:
    fs::path path_;
};

// Each save changes every colour, so that none of them can be skipped as unchanged.
void BM_SaveColourScheme(benchmark::State& state) {
    const ConfigHome home;
    const ColourScheme defaults = DefaultColourScheme();
    ColourScheme other{};
    for (const ColourField& field : kColourFields) {
        other.*field.member = field.defaultColour ^ 0x123456;
    }
    bool even = false;
    for (auto _ : state) {
        even = !even;
        benchmark::DoNotOptimize(SaveColourScheme(even ? defaults : other));
    }
}
BENCHMARK(BM_SaveColourScheme)->Unit(benchmark::kMillisecond);

// A file left alone for an hour, as the card at rest finds it, is known by its identity; one
// written a moment ago is read whole at every load.
void BM_LoadColourScheme(benchmark::State& state) {
    const ConfigHome home;
    SaveColourScheme(DefaultColourScheme());
    if (state.range(0) == 0) {
        const fs::path path = fs::u8path(ColourSchemePath());
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadColourScheme());
    }
}
BENCHMARK(BM_LoadColourScheme)
    ->ArgName("just_written")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
