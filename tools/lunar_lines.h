#pragma once

#include <string>

namespace morvane {

// Appends one line for each day from firstDay to lastDay (whole date-times, both included),
// tab-separated: the ISO date, the lunar year, month and day, 1 in a leap month or else 0,
// and the traditional text. Every day of the span must lie within the lunar table.
void AppendLunarDayLines(std::string& out, long long firstDay, long long lastDay);

}  // namespace morvane
