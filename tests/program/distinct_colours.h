#pragma once

#include "config/colour_scheme.h"

namespace morvane {

// Nine colours unlike each other and unlike the defaults, so that each part of the card that a
// test looks at shows which of them it was painted in.
inline constexpr ColourScheme kDistinctColours{
    .borderColour = 65280,        // green
    .solarBackground = 255,       // red
    .solarTextColour = 16776960,  // cyan
    .lunarBackground = 16711680,  // blue
    .lunarTextColour = 65535,     // yellow
    .dayBackground = 12632256,    // light grey
    .dayTextColour = 128,         // dark red
    .weekdayTextColour = 32768,   // dark green
    .timeTextColour = 8388608,    // navy
};

}  // namespace morvane
