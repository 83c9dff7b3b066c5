#pragma once

#include <functional>
#include <optional>

#include "calendar/ole_date.h"

namespace morvane {

// The current local time in whole seconds, as an OLE Automation date.
double CurrentDateTime();

// Replaces the clock behind CurrentDateTime; an empty function restores the system clock.
// Tests pin time with it; the program never calls it.
void SetClockForTesting(std::function<double()> clock);

// Year, month, day, hour, minute, second and weekday (1 = Sunday) of a date-time.
inline std::optional<CivilDateTime> DateTimeParts(double dateTime) {
    return SplitOleDate(dateTime);
}

// The system's local time, read through the platform.
double SystemLocalDateTime();

}  // namespace morvane
