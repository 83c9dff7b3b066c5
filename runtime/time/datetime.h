#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "calendar/ole_date.h"

namespace morvane {

// The current local time in whole seconds, as an OLE Automation date.
double CurrentDateTime();

// Replaces the clock behind CurrentDateTime; an empty function restores the system clock.
// Tests pin time with it; the program never calls it.
void SetClockForTesting(std::function<double()> clock);

// A clock for intervals, which no change of the system's time moves; tests can move it
// themselves, an empty function restoring the steady clock.
std::chrono::steady_clock::time_point MonotonicNow();
void SetMonotonicClockForTesting(std::function<std::chrono::steady_clock::time_point()> clock);

// Year, month, day, hour, minute, second and weekday (1 = Sunday) of a date-time.
inline std::optional<CivilDateTime> DateTimeParts(double dateTime) {
    return SplitOleDate(dateTime);
}

// The system's local time, read through the platform.
double SystemLocalDateTime();

}  // namespace morvane
