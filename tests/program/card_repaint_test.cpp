#include <QRect>
#include <QWidget>
#include <string>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "runtime/datetime.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// Areas of the card window (the visible panel lies 4 pixels in), by what is drawn there.
const QRect kSolarStrip(4, 4, 250, 40);
const QRect kLunarStrip(4, 44, 250, 24);
const QRect kDayStrip(4, 68, 250, 236);
const QRect kDayNumber(24, 68, 152, 166);
const QRect kWeekdayColumn(184, 99, 70, 130);
const QRect kClock(24, 238, 230, 66);
const QRect kFramePoints[] = {{0, 0, 1, 1}, {257, 307, 1, 1}, {2, 150, 1, 1}, {255, 30, 1, 1}};

// Nine colours unlike each other and unlike the defaults.
constexpr ColourScheme kScheme{
    .borderColour = 65280,        // green
    .solarBackground = 255,       // red
    .solarTextColour = 16776960,  // cyan
    .lunarBackground = 16711680,  // blue
    .lunarTextColour = 65535,     // yellow
    .dayBackground = 12632256,    // light grey
    .dayTextColour = 128,         // dark red
    .weekdayTextColour = 32768,   // dark green
    .timeTextColour = 8388608,    // navy
};

class CardRepaint : public ProgramTest {
  protected:
    Window& Card() {
        Window* card = LoadWindow(CardLayout());
        EXPECT_NE(card, nullptr);
        return *card;
    }

    QImage RepaintedAt(double dateTime) {
        PinClock(dateTime);
        Window& card = Card();
        RepaintCard(card);
        return Screenshot(card);
    }
};

TEST_F(CardRepaint, BeforeTheFirstTickTheCardIsWhiteInABlackFrame) {
    const QImage card = Screenshot(Card());
    EXPECT_EQ(CountPixels(card, QRect(4, 4, 250, 300), kWhite), 250 * 300);
    for (const QRect& point : kFramePoints) {
        EXPECT_EQ(CountPixels(card, point, kBlack), 1);
    }
}

TEST_F(CardRepaint, WithoutSetIniTheDefaultColoursShowAndNothingIsWritten) {
    const QImage card = RepaintedAt(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    for (const QRect& point : kFramePoints) {
        EXPECT_EQ(CountPixels(card, point, kBlack), 1) << "frame";
    }
    EXPECT_GT(CountPixels(card, kSolarStrip, kWhite), 100) << "white Gregorian text";
    EXPECT_GT(CountPixels(card, kSolarStrip, kBlack), 5000) << "on black";
    EXPECT_GT(CountPixels(card, kLunarStrip, kWhite), 100) << "white lunar text";
    EXPECT_GT(CountPixels(card, kLunarStrip, kBlack), 3000) << "on black";
    EXPECT_GT(CountPixels(card, kDayNumber, kBlack), 1000) << "black day";
    EXPECT_GT(CountPixels(card, kWeekdayColumn, kBlack), 300) << "black weekday";
    EXPECT_GT(CountPixels(card, kClock, 255), 300) << "red clock";
    EXPECT_FALSE(ReadSetIni().has_value());
}

TEST_F(CardRepaint, EachColourOfSetIniPaintsItsOwnPartAndNothingElse) {
    SaveColourScheme(kScheme);
    const QImage card = RepaintedAt(OleDateFromCivil(2024, 12, 31, 23, 59, 59));
    for (const QRect& point : kFramePoints) {
        EXPECT_EQ(CountPixels(card, point, kScheme.borderColour), 1) << "frame";
    }
    // The strips stack in order with no gap: a column past every text shows their backgrounds.
    const struct {
        int firstRow, lastRow;
        Colour background;
    } strips[] = {{4, 43, kScheme.solarBackground},
                  {44, 67, kScheme.lunarBackground},
                  {68, 303, kScheme.dayBackground}};
    for (const auto& [firstRow, lastRow, background] : strips) {
        const QRect rows(253, firstRow, 1, lastRow - firstRow + 1);
        EXPECT_EQ(CountPixels(card, rows, background), rows.height()) << "rows " << firstRow;
    }

    const struct {
        const char* what;
        Colour colour;
        QRect inside;
        int atLeast;
    } texts[] = {
        {"Gregorian text", kScheme.solarTextColour, kSolarStrip, 100},
        {"lunar text", kScheme.lunarTextColour, kLunarStrip, 100},
        {"day number", kScheme.dayTextColour, kDayNumber, 1000},
        {"weekday column", kScheme.weekdayTextColour, kWeekdayColumn, 300},
        {"clock", kScheme.timeTextColour, kClock, 300},
    };
    const QRect wholeCard(0, 0, 258, 308);
    for (const auto& [what, colour, inside, atLeast] : texts) {
        const int there = CountPixels(card, inside, colour);
        EXPECT_GT(there, atLeast) << what;
        EXPECT_EQ(CountPixels(card, wholeCard, colour), there) << what << " drawn elsewhere too";
    }
}

TEST_F(CardRepaint, EveryStripComesFromOneReadingOfTheClock) {
    const double lastSecond = OleDateFromCivil(2024, 12, 31, 23, 59, 59);
    const double newYear = OleDateFromCivil(2025, 1, 1, 0, 0, 0);
    PinClock(lastSecond);
    Window& card = Card();
    RepaintCard(card);
    const QImage oldYear = Screenshot(card);

    // A clock that has moved on to the new year by the time it is asked a second time.
    int readings = 0;
    SetClockForTesting([&] { return readings++ == 0 ? lastSecond : newYear; });
    RepaintCard(card);
    EXPECT_EQ(readings, 1);
    EXPECT_TRUE(Screenshot(card) == oldYear);

    RepaintCard(card);
    const QImage nextSecond = Screenshot(card);
    for (const QRect& strip : {kSolarStrip, kLunarStrip, kDayNumber, kWeekdayColumn, kClock}) {
        EXPECT_FALSE(nextSecond.copy(strip) == oldYear.copy(strip)) << "a strip kept the old year";
    }
}

TEST_F(CardRepaint, ASavedSchemeShowsAtTheNextRepaintAndNotBefore) {
    PinClock(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    Window& card = Card();
    RepaintCard(card);
    SaveColourScheme(kScheme);
    EXPECT_EQ(CountPixels(Screenshot(card), kFramePoints[0], kBlack), 1);
    RepaintCard(card);
    EXPECT_EQ(CountPixels(Screenshot(card), kFramePoints[0], kScheme.borderColour), 1);
}

TEST_F(CardRepaint, DamagedValuesPaintTheNumberTheyReadAs) {
    WriteSetIni(
        "[颜色配置]\r\n边框颜色=\r\n日星期时间背景=12abc\r\n时间字体颜色=１６７１１６８０\r\n");
    const QImage card = RepaintedAt(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    EXPECT_EQ(CountPixels(card, kFramePoints[0], kBlack), 1) << "empty value: black";
    EXPECT_EQ(CountPixels(card, QRect(253, 68, 1, 236), 12), 236) << "12abc: 12";
    EXPECT_GT(CountPixels(card, kClock, 16711680), 300) << "full-width digits: blue";
}

TEST_F(CardRepaint, TheHiddenStripsNeverShow) {
    Window& card = Card();
    for (std::string_view strip : {kSolarPanel, kLunarPanel, kDayPanel}) {
        const QWidget* widget = ComponentNamed(card, strip);
        EXPECT_TRUE(widget == nullptr || !widget->isVisible()) << strip;
    }
}

}  // namespace
}  // namespace morvane
