// The program places and reads everything in 96-dpi layout pixels, whatever the resolution of
// the screen: the card's size, and each colour of a repaint at its places on 画板_日历, read back
// through the panel at layout coordinates. These tests also run with the screen at twice the
// resolution, where the backend draws everything at twice the size.

#include <utility>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "tests/program/card_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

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
    SaveColourScheme(kDistinctColours);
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
    ExpectEachColourInItsPart(drawn, kPanel, kDistinctColours);
}

}  // namespace
}  // namespace morvane
