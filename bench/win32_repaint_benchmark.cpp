// What one tick of the card costs on the Win32 backend: RepaintCard on a real card window,
// with set.ini beside the program and the clock pinned: the same second again (the card at
// rest, as far as the repaint can tell), the next second every call (the live card), or the
// next day every call (every daily text new each time). Google Benchmark has no Windows build
// among Debian's packages, so this is a timing loop of its own that prints its figures as
// bench/repaint_benchmark prints them on Linux. It needs a display: under Wine, run it with
// tests/e2e/wine_run.py, as bench/win32_at_rest.py does.
//
//   win32_repaint_benchmark [--min-time SECONDS]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/repaint_setup.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

// What the window system does with a repaint: the paint of what it invalidated, at once, then
// whatever else waits in the queue.
void ShowCard(HWND card) {
    RedrawWindow(card, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

struct Case {
    const char* name;
    double step;
    bool withSetIni;
    bool shown;  // the repaint together with the window's own paint of it
};

constexpr Case kCases[] = {
    {"BM_RepaintCard/same_second", 0.0, true, false},
    {"BM_RepaintCard/same_second_no_set_ini", 0.0, false, false},
    {"BM_RepaintCard/next_second", kSecond, true, false},
    {"BM_RepaintCard/next_day", kDay, true, false},
    {"BM_RepaintAndShowCard", kSecond, true, true},
};

double ThreadCpuSeconds() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

struct Timing {
    double wallSeconds;
    double cpuSeconds;
    long long iterations;
};

Timing Run(Window& card, const Case& run, long long iterations) {
    const auto handle = reinterpret_cast<HWND>(card.NativeHandle());
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (long long i = 0; i < iterations; ++i) {
        RepaintCard(card);
        if (run.shown) {
            ShowCard(handle);
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), ThreadCpuSeconds() - cpuStart, iterations};
}

// As Google Benchmark does it: more iterations each round until a round lasts the minimum
// time, and that round's figures are the result.
Timing Measure(Window& card, const Case& run, double minSeconds) {
    UseSetIni(run.withSetIni);
    StepClock(run.step);
    ShowCard(reinterpret_cast<HWND>(card.NativeHandle()));
    Timing timing = Run(card, run, 1);
    while (timing.wallSeconds < minSeconds) {
        const double perIteration = timing.wallSeconds / static_cast<double>(timing.iterations);
        const double wanted =
            perIteration > 0 ? 1.4 * minSeconds / perIteration : 10.0 * timing.iterations;
        const long long next = std::min(static_cast<long long>(wanted), 10 * timing.iterations);
        timing = Run(card, run, std::max(next, timing.iterations + 1));
    }
    return timing;
}

// Three significant figures, as Google Benchmark shows a time.
std::string Microseconds(double seconds, long long iterations) {
    const double value = seconds / static_cast<double>(iterations) * 1e6;
    char text[32];
    std::snprintf(text, sizeof text,
                  value < 10    ? "%.2f us"
                  : value < 100 ? "%.1f us"
                                : "%.0f us",
                  value);
    return text;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    double minSeconds = 0.5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--min-time") == 0 && i + 1 < argc) {
            minSeconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--min-time SECONDS]\n", argv[0]);
            return 2;
        }
    }
    morvane::InitialiseRuntime(argc, argv);
    morvane::Window* card = morvane::LoadWindow(morvane::CardLayout());
    if (card == nullptr) {
        std::fprintf(stderr, "the card window could not be made\n");
        return 1;
    }
    // The columns of Google Benchmark's console output: names as wide as the longest.
    int nameWidth = 10;
    for (const morvane::Case& run : morvane::kCases) {
        nameWidth = std::max(nameWidth, static_cast<int>(std::strlen(run.name)));
    }
    const std::string rule(static_cast<std::size_t>(nameWidth) + 43, '-');
    std::printf("%s\n%-*s%14s%16s%13s\n%s\n", rule.c_str(), nameWidth, "Benchmark", "Time", "CPU",
                "Iterations", rule.c_str());
    for (const morvane::Case& run : morvane::kCases) {
        const morvane::Timing timing = morvane::Measure(*card, run, minSeconds);
        std::printf("%-*s%14s%16s%13lld\n", nameWidth, run.name,
                    morvane::Microseconds(timing.wallSeconds, timing.iterations).c_str(),
                    morvane::Microseconds(timing.cpuSeconds, timing.iterations).c_str(),
                    timing.iterations);
        std::fflush(stdout);
    }
    morvane::UseSetIni(false);
    morvane::EndProcess(0);
}
