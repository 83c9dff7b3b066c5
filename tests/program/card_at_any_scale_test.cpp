// The program places and reads everything in 96-dpi layout pixels, whatever the resolution of
// the screen: the card's size, and each colour of a repaint at its places on 画板_日历, read back
// through the panel at layout coordinates. These tests also run with the screen at twice the
// resolution, where the backend draws everything at twice the size.

#include <utility>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// Nine colours unlike each other and unlike the defaults.
constexpr ColourScheme kScheme{
    .borderColour = 65280,
    .solarBackground = 255,
    .solarTextColour = 16776960,
    .lunarBackground = 16711680,
    .lunarTextColour = 65535,
    .dayBackground = 12632256,
    .dayTextColour = 128,
    .weekdayTextColour = 32768,
    .timeTextColour = 8388608,
};

constexpr Rect kPanel{0, 0, 250, 300};  // 画板_日历's own area

// How many layout pixels of the panel inside `area` have exactly `colour`.
int CountOnPanel(const DrawPanel& panel, Rect area, Colour colour) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            count += panel.PixelAt(x, y) == colour ? 1 : 0;
        }
    }
    return count;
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
        EXPECT_EQ(CountOnPanel(panel, rows, background), rows.height) << "rows " << firstRow;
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
        const int there = CountOnPanel(panel, inside, colour);
        EXPECT_GT(there, atLeast) << what;
        EXPECT_EQ(CountOnPanel(panel, kPanel, colour), there) << what << " drawn elsewhere too";
    }
}

}  // namespace
}  // namespace morvane
