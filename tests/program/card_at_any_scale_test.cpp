// The program places and reads everything in 96-dpi layout pixels, whatever the resolution of
// the screen: the card's size, and each colour of a repaint at its places on 画板_日历, read back
// through the panel at layout coordinates. These tests also run with the screen at twice the
// resolution, where the backend draws everything at twice the size.

#include <utility>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "tests/program/distinct_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

constexpr ColourScheme kScheme = kDistinctColours;

constexpr Rect kPanel{0, 0, 250, 300};  // 画板_日历's own area

// The panel as the program reads it back: one colour a layout pixel.
test::Picture ReadBack(const DrawPanel& panel) {
    test::Picture picture{kPanel.width, kPanel.height, {}};
    for (int y = 0; y < kPanel.height; ++y) {
        for (int x = 0; x < kPanel.width; ++x) {
            picture.pixels.push_back(panel.PixelAt(x, y));
        }
    }
    return picture;
}

class CardAtAnyScale : public ProgramTest {};

TEST_F(CardAtAnyScale, TheCardIsItsLayoutsSizeAndReadsBackWhereItDrew) {
    SaveColourScheme(kScheme);
    PinClock(OleDateFromCivil(2024, 12, 31, 23, 59, 59));
    Window* card = LoadWindow(CardLayout());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Width(), 258);
    RepaintCard(*card);
    const DrawPanel& panel = card->Panel(kCalendarPanel);
    const test::Picture drawn = ReadBack(panel);

    for (const auto& [x, y] : {std::pair(-1, 0), std::pair(0, -1), std::pair(250, 0),
                               std::pair(0, 300), std::pair(250, 300)}) {
        EXPECT_EQ(panel.PixelAt(x, y), -1) << "(" << x << ", " << y << ") lies off the panel";
    }
    // The strips, at the rows where they were copied, in a column past every text.
    const struct {
        int firstRow, lastRow;
        Colour background;
    } strips[] = {{0, 39, kScheme.solarBackground},
                  {40, 63, kScheme.lunarBackground},
                  {64, 299, kScheme.dayBackground}};
    for (const auto& [firstRow, lastRow, background] : strips) {
        const Rect rows{249, firstRow, 1, lastRow - firstRow + 1};
        EXPECT_EQ(test::CountPixels(drawn, rows, background), rows.height) << "rows " << firstRow;
    }
    // Each text at its place, in its colour, and that colour nowhere else.
    const struct {
        const char* what;
        Colour colour;
        Rect inside;
        int atLeast;
    } texts[] = {
        {"Gregorian text", kScheme.solarTextColour, {10, 0, 240, 40}, 100},
        {"lunar text", kScheme.lunarTextColour, {15, 40, 235, 24}, 100},
        {"day number", kScheme.dayTextColour, {20, 64, 152, 166}, 1000},
        {"weekday column", kScheme.weekdayTextColour, {180, 95, 70, 130}, 300},
        {"clock", kScheme.timeTextColour, {20, 234, 230, 66}, 300},
    };
    for (const auto& [what, colour, inside, atLeast] : texts) {
        const int there = test::CountPixels(drawn, inside, colour);
        EXPECT_GT(there, atLeast) << what;
        EXPECT_EQ(test::CountPixels(drawn, kPanel, colour), there)
            << what << " drawn elsewhere too";
    }
}

}  // namespace
}  // namespace morvane
