#pragma once

#include <optional>
#include <string_view>

namespace morvane {

struct IsoDate {
    int year, month, day;
};

// A real Gregorian date written exactly as YYYY-MM-DD; anything else gives nothing.
std::optional<IsoDate> ParseIsoDate(std::string_view text);

}  // namespace morvane
