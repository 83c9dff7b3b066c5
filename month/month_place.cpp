#include "month/month_place.h"

#include <algorithm>

namespace morvane {
namespace {

// From low to high, unless the range is too short: then low wins, so the top-left stays seen.
int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

Rect MonthWindowPlace(Rect card, Rect workArea, int width, int height) {
    const int areaRight = workArea.x + workArea.width;
    const int right = card.x + card.width + kMonthGap;
    const int left = card.x - kMonthGap - width;
    int x = right;
    if (right + width > areaRight) {
        const bool leftHasRoom = left >= workArea.x;
        const bool leftRoomier = card.x - workArea.x > areaRight - (card.x + card.width);
        x = leftHasRoom || leftRoomier ? left : right;
    }
    x = Clamp(x, workArea.x, areaRight - width);
    const int y = Clamp(card.y, workArea.y, workArea.y + workArea.height - height);
    return {x, y, width, height};
}

}  // namespace morvane
