#include <string>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "runtime/time/datetime.h"
#include "tests/program/card_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// Areas of the card window (the visible panel lies 4 pixels in), by what is drawn there.
constexpr Rect kSolarStrip = OnCard(kSolarArea);
constexpr Rect kLunarStrip = OnCard(kLunarArea);
constexpr Rect kDayStrip{4, 68, 250, 236};
constexpr Rect kDayNumber = OnCard(kDayNumberArea);
constexpr Rect kWeekdayColumn = OnCard(kWeekdayArea);
constexpr Rect kClock = OnCard(kClockArea);
const Rect kFramePoints[] = {{0, 0, 1, 1}, {257, 307, 1, 1}, {2, 150, 1, 1}, {255, 30, 1, 1}};

constexpr ColourScheme kScheme = kDistinctColours;

class CardRepaint : public ProgramTest {
  protected:
    Window& Card() {
        Window* card = LoadWindow(CardLayout());
        EXPECT_NE(card, nullptr);
        return *card;
    }

    test::Picture RepaintedAt(double dateTime) {
        PinClock(dateTime);
        Window& card = Card();
        RepaintCard(card);
        return test::Screenshot(card);
    }
};

TEST_F(CardRepaint, BeforeTheFirstTickTheCardIsWhiteInABlackFrame) {
    const test::Picture card = test::Screenshot(Card());
    EXPECT_EQ(test::CountPixels(card, Rect{4, 4, 250, 300}, kWhite), 250 * 300);
    for (const Rect& point : kFramePoints) {
        EXPECT_EQ(test::CountPixels(card, point, kBlack), 1);
    }
}

TEST_F(CardRepaint, WithoutSetIniTheDefaultColoursShowAndNothingIsWritten) {
    const test::Picture card = RepaintedAt(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    for (const Rect& point : kFramePoints) {
        EXPECT_EQ(test::CountPixels(card, point, kBlack), 1) << "frame";
    }
    EXPECT_GT(test::CountPixels(card, kSolarStrip, kWhite), 100) << "white Gregorian text";
    EXPECT_GT(test::CountPixels(card, kSolarStrip, kBlack), 5000) << "on black";
    EXPECT_GT(test::CountPixels(card, kLunarStrip, kWhite), 100) << "white lunar text";
    EXPECT_GT(test::CountPixels(card, kLunarStrip, kBlack), 3000) << "on black";
    EXPECT_GT(test::CountPixels(card, kDayNumber, kBlack), 1000) << "black day";
    EXPECT_GT(test::CountPixels(card, kWeekdayColumn, kBlack), 300) << "black weekday";
    EXPECT_GT(test::CountPixels(card, kClock, 255), 300) << "red clock";
    EXPECT_FALSE(ReadSetIni().has_value());
}

TEST_F(CardRepaint, EachColourOfSetIniPaintsItsOwnPartAndNothingElse) {
    SaveColourScheme(kScheme);
    const test::Picture card = RepaintedAt(OleDateFromCivil(2024, 12, 31, 23, 59, 59));
    for (const Rect& point : kFramePoints) {
        EXPECT_EQ(test::CountPixels(card, point, kScheme.borderColour), 1) << "frame";
    }
    ExpectEachColourInItsPart(card, {4, 4, 250, 300}, kScheme);
}

TEST_F(CardRepaint, EveryStripComesFromOneReadingOfTheClock) {
    const double lastSecond = OleDateFromCivil(2024, 12, 31, 23, 59, 59);
    const double newYear = OleDateFromCivil(2025, 1, 1, 0, 0, 0);
    PinClock(lastSecond);
    Window& card = Card();
    RepaintCard(card);
    const test::Picture oldYear = test::Screenshot(card);

    // A clock that has moved on to the new year by the time it is asked a second time.
    int readings = 0;
    SetClockForTesting([&] { return readings++ == 0 ? lastSecond : newYear; });
    RepaintCard(card);
    EXPECT_EQ(readings, 1);
    EXPECT_TRUE(test::Screenshot(card) == oldYear);

    RepaintCard(card);
    const test::Picture nextSecond = test::Screenshot(card);
    for (const Rect& strip : {kSolarStrip, kLunarStrip, kDayNumber, kWeekdayColumn, kClock}) {
        EXPECT_FALSE(nextSecond.Part(strip) == oldYear.Part(strip)) << "a strip kept the old year";
    }
}

TEST_F(CardRepaint, ASavedSchemeShowsAtTheNextRepaintAndNotBefore) {
    PinClock(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    Window& card = Card();
    RepaintCard(card);
    SaveColourScheme(kScheme);
    EXPECT_EQ(test::CountPixels(test::Screenshot(card), kFramePoints[0], kBlack), 1);
    RepaintCard(card);
    EXPECT_EQ(test::CountPixels(test::Screenshot(card), kFramePoints[0], kScheme.borderColour), 1);
}

TEST_F(CardRepaint, DamagedValuesPaintTheNumberTheyReadAs) {
    WriteSetIni(
        "[颜色配置]\r\n边框颜色=\r\n日星期时间背景=12abc\r\n时间字体颜色=１６７１１６８０\r\n");
    const test::Picture card = RepaintedAt(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    EXPECT_EQ(test::CountPixels(card, kFramePoints[0], kBlack), 1) << "empty value: black";
    EXPECT_EQ(test::CountPixels(card, Rect{253, 68, 1, 236}, 12), 236) << "12abc: 12";
    EXPECT_GT(test::CountPixels(card, kClock, 16711680), 300) << "full-width digits: blue";
}

TEST_F(CardRepaint, TheHiddenStripsNeverShow) {
    Window& card = Card();
    for (std::string_view strip : {kSolarPanel, kLunarPanel, kDayPanel}) {
        EXPECT_FALSE(test::IsShown(card, strip)) << strip;
    }
}

}  // namespace
}  // namespace morvane
