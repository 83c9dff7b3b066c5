#pragma once

#include "runtime/ui.h"

namespace morvane {

inline constexpr int kMonthGap = 6;  // between the card and the month window

// Where a window of that size opens beside the card, inside the work area: right of the card
// where there is room, else left of it (as at the right edge, the card's usual place), else on
// the roomier side pushed inside; its top level with the card's as far as the area allows.
Rect MonthWindowPlace(Rect card, Rect workArea, int width, int height);

}  // namespace morvane
