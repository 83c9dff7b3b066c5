#include "tests/program/card_colours.h"

#include <gtest/gtest.h>

namespace morvane {

void ExpectEachColourInItsPart(const test::Picture& picture, Rect panel,
                               const ColourScheme& scheme) {
    const auto inPicture = [&panel](Rect onPanel) {
        return Rect{onPanel.x + panel.x, onPanel.y + panel.y, onPanel.width, onPanel.height};
    };
    // The strips stack in order with no gap.
    const struct {
        int firstRow, lastRow;
        Colour background;
    } strips[] = {{0, 39, scheme.solarBackground},
                  {40, 63, scheme.lunarBackground},
                  {64, 299, scheme.dayBackground}};
    for (const auto& [firstRow, lastRow, background] : strips) {
        const Rect rows = inPicture({panel.width - 1, firstRow, 1, lastRow - firstRow + 1});
        EXPECT_EQ(test::CountPixels(picture, rows, background), rows.height) << "rows " << firstRow;
    }
    const struct {
        const char* what;
        Colour colour;
        Rect inside;
        int atLeast;
    } texts[] = {
        {"Gregorian text", scheme.solarTextColour, kSolarArea, 100},
        {"lunar text", scheme.lunarTextColour, kLunarArea, 100},
        {"day number", scheme.dayTextColour, kDayNumberArea, 1000},
        {"weekday column", scheme.weekdayTextColour, kWeekdayArea, 300},
        {"clock", scheme.timeTextColour, kClockArea, 300},
    };
    const Rect whole{0, 0, picture.width, picture.height};
    for (const auto& [what, colour, inside, atLeast] : texts) {
        const int there = test::CountPixels(picture, inPicture(inside), colour);
        EXPECT_GT(there, atLeast) << what;
        EXPECT_EQ(test::CountPixels(picture, whole, colour), there)
            << what << " drawn elsewhere too";
    }
}

}  // namespace morvane
