#include "runtime/time/datetime.h"

#include <utility>

namespace morvane {
namespace {

std::function<double()>& PinnedClock() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

double CurrentDateTime() {
    const auto& clock = PinnedClock();
    return clock ? clock() : SystemLocalDateTime();
}

void SetClockForTesting(std::function<double()> clock) {
    PinnedClock() = std::move(clock);
}

}  // namespace morvane
