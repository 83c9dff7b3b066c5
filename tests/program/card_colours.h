#pragma once

#include "config/colour_scheme.h"
#include "runtime/ui.h"
#include "tests/program/ui_test_support.h"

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

// Where a repaint draws on 画板_日历, in the panel's own pixels, by what is drawn there.
inline constexpr Rect kSolarArea{0, 0, 250, 40};
inline constexpr Rect kLunarArea{0, 40, 250, 24};
inline constexpr Rect kDayNumberArea{20, 64, 152, 166};
inline constexpr Rect kWeekdayArea{180, 95, 70, 130};
inline constexpr Rect kClockArea{20, 234, 230, 66};

// The same area on the card window, where the panel lies 4 pixels in.
constexpr Rect OnCard(Rect onPanel) {
    return {onPanel.x + 4, onPanel.y + 4, onPanel.width, onPanel.height};
}

// Expects a picture that shows the repainted panel at `panel` to have each colour of `scheme`
// in its own part and nowhere else in the picture: the strips' backgrounds in the rows they were
// copied to, in a column past every text, and each text's colour inside its area.
void ExpectEachColourInItsPart(const test::Picture& picture, Rect panel,
                               const ColourScheme& scheme);

}  // namespace morvane
