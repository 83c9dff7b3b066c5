#include "month/month_place.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(MonthWindowPlace, BesideTheCardOnTheSideWithRoomInsideTheWorkArea) {
    constexpr int kWidth = 316;
    constexpr int kHeight = 362;
    const Rect area{0, 0, 1920, 1040};  // a panel along the bottom
    struct Case {
        const char* what;
        Rect card;
        Rect workArea;
        Rect expected;
    };
    const Case cases[] = {
        {"at the right edge, the card's usual place: left of it",
         {1647, 15, 258, 308},
         area,
         {1647 - 6 - kWidth, 15, kWidth, kHeight}},
        {"with room on the right: right of it",
         {100, 200, 258, 308},
         area,
         {364, 200, kWidth, kHeight}},
        {"near the bottom: raised into the work area",
         {100, 900, 258, 308},
         area,
         {364, 1040 - kHeight, kWidth, kHeight}},
        {"above the work area's top: lowered into it",
         {100, -50, 258, 308},
         area,
         {364, 0, kWidth, kHeight}},
        {"on a second monitor left of the primary one's origin",
         {-700, 15, 258, 308},
         {-1280, 0, 1280, 1024},
         {-436, 15, kWidth, kHeight}},
        {"no room on either side: pushed inside on the roomier side",
         {200, 15, 258, 308},
         {0, 0, 700, 600},
         {700 - kWidth, 15, kWidth, kHeight}},
        {"a work area narrower than the window: its left edge",
         {0, 0, 258, 308},
         {10, 0, 300, 300},
         {10, 0, kWidth, kHeight}},
    };
    for (const Case& test : cases) {
        const Rect place = MonthWindowPlace(test.card, test.workArea, kWidth, kHeight);
        EXPECT_TRUE(place == test.expected) << test.what << ": " << place.x << ", " << place.y;
    }
}

}  // namespace
}  // namespace morvane
