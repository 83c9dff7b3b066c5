#pragma once

#include "config/colour_scheme.h"
#include "runtime/ui.h"

namespace morvane {

// The contrast festivals and terms keep against the grid, as WCAG asks of body text.
inline constexpr double kLeastTextContrast = 4.5;

// WCAG 2's contrast of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(Colour first, Colour second);

// The month window in the card's colours: its frame, the Gregorian strip's colours for the
// header and the day area's for the grid, so that a user's scheme carries over.
struct MonthColours {
    Colour border;
    Colour headerBackground;
    Colour headerText;
    Colour gridBackground;
    Colour gridText;
    Colour dimmedText;  // the days of the neighbouring months
    Colour todayFrame;
    // A red and a green of at least kLeastTextContrast against the grid: darker shades on a
    // light background, lighter ones on a dark one.
    Colour festivalText;
    Colour termText;
    // The numbers and headings of 六 and 日.
    Colour weekendText;
    // A day off's cell is tinted red and marked 休, a make-up workday's tinted blue and marked
    // 班; each mark keeps kLeastTextContrast against its tint, and so do the festivals, terms
    // and weekends written on it.
    Colour dayOffTint;
    Colour dayOffMark;
    Colour workdayTint;
    Colour workdayMark;

    bool operator==(const MonthColours&) const = default;
};

MonthColours MonthColoursOf(const ColourScheme& scheme);

}  // namespace morvane
