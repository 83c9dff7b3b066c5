// Each text of the card lies inside its area on every day of a month: the day number left of
// the weekday column (a stand-in for Arial Narrow that is wider runs into it), and the two top
// strips' texts clear of their strip's last row (one that stands taller is cut there by the
// next strip). Under Wine these also run with no font for the faces that a stock Windows lacks,
// where the card draws them with its own.

#include <string>
#include <utility>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "tests/program/card_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

constexpr Rect kPanelOnCard = OnCard({0, 0, 250, 300});

class CardTextAreas : public ProgramTest {};

TEST_F(CardTextAreas, EveryDayOfAMonthKeepsEachTextInsideItsArea) {
    SaveColourScheme(kDistinctColours);
    Window* card = LoadWindow(CardLayout());
    ASSERT_NE(card, nullptr);
    const std::pair<int, Colour> lastRows[] = {{39, kDistinctColours.solarBackground},
                                               {63, kDistinctColours.lunarBackground}};
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE("January " + std::to_string(day) + ", 2024");
        PinClock(OleDateFromCivil(2024, 1, day, 23, 58, 58));
        RepaintCard(*card);
        const test::Picture picture = test::Screenshot(*card);
        const int dayNumber =
            test::CountPixels(picture, OnCard(kDayNumberArea), kDistinctColours.dayTextColour);
        EXPECT_GT(dayNumber, 1000) << "the day number is drawn";
        EXPECT_EQ(test::CountPixels(picture, kPanelOnCard, kDistinctColours.dayTextColour),
                  dayNumber)
            << "the day number runs out of its area, left of the weekday column";
        for (const auto& [row, background] : lastRows) {
            const Rect last = OnCard({0, row, 250, 1});
            EXPECT_EQ(test::CountPixels(picture, last, background), last.width)
                << "ink in row " << row << ", the last of its strip";
        }
    }
}

}  // namespace
}  // namespace morvane
