// A card that has been repainting for a while, across changes of colour, of text and of day,
// shows on screen exactly what a card shows that is drawn fresh at the same moment: nothing
// kept from an earlier repaint shows through, and no changed row is left off the screen.

#include <filesystem>
#include <optional>
#include <vector>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "tests/program/card_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

constexpr ColourScheme kScheme = kDistinctColours;

constexpr ColourScheme NewBackgrounds() {
    ColourScheme scheme = kScheme;
    scheme.solarBackground = 8421504;
    scheme.lunarBackground = 0;
    scheme.dayBackground = 16777215;
    return scheme;
}

// Each text in the colour of what it is written on: nothing of it shows.
constexpr ColourScheme InvisibleTexts() {
    ColourScheme scheme = kScheme;
    scheme.solarTextColour = scheme.solarBackground;
    scheme.lunarTextColour = scheme.lunarBackground;
    scheme.dayTextColour = scheme.dayBackground;
    scheme.weekdayTextColour = scheme.dayBackground;
    scheme.timeTextColour = scheme.dayBackground;
    return scheme;
}

struct Moment {
    const char* what;
    double dateTime;
    std::optional<ColourScheme> scheme;  // none: no set.ini
};

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments{
        {"the first repaint", OleDateFromCivil(2024, 5, 5, 9, 7, 3), std::nullopt},
        {"the same second again", OleDateFromCivil(2024, 5, 5, 9, 7, 3), std::nullopt},
        {"the next second", OleDateFromCivil(2024, 5, 5, 9, 7, 4), std::nullopt},
        {"new colours", OleDateFromCivil(2024, 5, 5, 9, 7, 5), kScheme},
        {"new backgrounds under the same text colours", OleDateFromCivil(2024, 5, 5, 9, 7, 5),
         NewBackgrounds()},
        {"texts in their backgrounds' colours", OleDateFromCivil(2024, 5, 5, 9, 7, 6),
         InvisibleTexts()},
        {"the texts visible again", OleDateFromCivil(2024, 5, 5, 9, 7, 6), kScheme},
        {"the next day", OleDateFromCivil(2024, 5, 6, 9, 7, 6), kScheme},
        {"the last second of the year", OleDateFromCivil(2024, 12, 31, 23, 59, 59), kScheme},
        {"a new year", OleDateFromCivil(2025, 1, 1, 0, 0, 0), kScheme},
        {"the first moment again", OleDateFromCivil(2024, 5, 5, 9, 7, 3), std::nullopt},
    };
    return moments;
}

class CardFreshRepaint : public ProgramTest {
  protected:
    void Repaint(Window& card, const Moment& moment) {
        PinClock(moment.dateTime);
        std::filesystem::remove(ColourSchemePath());
        if (moment.scheme) {
            SaveColourScheme(*moment.scheme);
        }
        RepaintCard(card);
    }

    static Window& NewCard() {
        Window* card = LoadWindow(CardLayout());
        EXPECT_NE(card, nullptr);
        return *card;
    }

    static void Close(Window& card) {
        card.Destroy();
        test::ProcessDeferredDestroys();
    }
};

TEST_F(CardFreshRepaint, ARepaintedCardShowsWhatAFreshCardShows) {
    std::vector<test::Picture> repainted;
    Window& card = NewCard();
    for (const Moment& moment : Moments()) {
        Repaint(card, moment);
        repainted.push_back(test::OnScreen(card));
    }
    Close(card);

    for (std::size_t index = 0; index < Moments().size(); ++index) {
        Window& fresh = NewCard();
        Repaint(fresh, Moments()[index]);
        const test::Picture drawnFresh = test::OnScreen(fresh);
        ASSERT_EQ(drawnFresh.width * drawnFresh.height, 258 * 308);
        EXPECT_TRUE(repainted[index] == drawnFresh) << Moments()[index].what;
        Close(fresh);
    }
}

}  // namespace
}  // namespace morvane
