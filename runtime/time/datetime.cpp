#include "runtime/time/datetime.h"

#include <utility>

namespace morvane {
namespace {

std::function<double()>& PinnedClock() {
    static std::function<double()> clock;
    return clock;
}

std::function<std::chrono::steady_clock::time_point()>& PinnedMonotonicClock() {
    static std::function<std::chrono::steady_clock::time_point()> clock;
    return clock;
}

}  // namespace

std::chrono::steady_clock::time_point MonotonicNow() {
    const auto& clock = PinnedMonotonicClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

void SetMonotonicClockForTesting(std::function<std::chrono::steady_clock::time_point()> clock) {
    PinnedMonotonicClock() = std::move(clock);
}

double CurrentDateTime() {
    const auto& clock = PinnedClock();
    return clock ? clock() : SystemLocalDateTime();
}

void SetClockForTesting(std::function<double()> clock) {
    PinnedClock() = std::move(clock);
}

}  // namespace morvane
