#pragma once

#include <optional>
#include <string_view>

namespace morvane {

struct IsoDate {
    int year, month, day;
};

// Whether the text has the form YYYY-MM-DD, four digits, two and two, whatever they say.
bool IsWrittenAsIsoDate(std::string_view text);

// A real Gregorian date written exactly as YYYY-MM-DD; anything else gives nothing.
std::optional<IsoDate> ParseIsoDate(std::string_view text);

}  // namespace morvane
