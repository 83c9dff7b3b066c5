#pragma once

#include <string>

namespace morvane {

// Appends a decimal number, padded with zeros to at least width digits.
void AppendNumber(std::string& out, int value, int width = 0);

// Appends the Gregorian date of a whole date-time, YYYY-MM-DD, or YYYYMMDD when compact.
void AppendIsoDate(std::string& out, long long oleDay, bool compact = false);

}  // namespace morvane
