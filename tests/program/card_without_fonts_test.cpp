// The card on a system with no fonts at all (fontconfig reads an empty configuration): it
// draws its texts with its own built-in fonts.

#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/card_strokes.h"
#include "card/card_texts.h"
#include "card/repaint.h"
#include "runtime/text/utf8.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

class CardWithoutFonts : public ProgramTest {
  protected:
    // Before the runtime starts, which is when Qt asks fontconfig.
    static void SetUpTestSuite() {
        setenv("FONTCONFIG_FILE", MORVANE_NO_FONTS_CONFIGURATION, 1);
        ProgramTest::SetUpTestSuite();
    }

    void SetUp() override {
        ProgramTest::SetUp();
        card_ = LoadWindow(CardLayout());
        ASSERT_NE(card_, nullptr);
    }

    Window* card_ = nullptr;
};

// One character drawn alone on the day strip, in the face and size that the card writes it
// in, as the strip's pixels.
std::vector<Colour> Drawn(Window& card, const CardStroke& stroke, std::string_view character) {
    DrawPanel& panel = card.Panel(kDayPanel);
    panel.SetBackgroundColour(kWhite);
    panel.Clear();
    panel.SetTextColour(kBlack);
    panel.SetFontFace(stroke.face);
    panel.SetFontSize(stroke.points);
    panel.SetFontBold(true);
    panel.WriteText(0, 0, character);
    std::vector<Colour> pixels;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 250; ++x) {
            pixels.push_back(panel.PixelAt(x, y));
        }
    }
    return pixels;
}

std::set<std::string> FamiliesFor(QFontDatabase::WritingSystem writingSystem) {
    std::set<std::string> families;
    for (const QString& family : QFontDatabase::families(writingSystem)) {
        families.insert(family.toStdString());
    }
    return families;
}

TEST_F(CardWithoutFonts, TheOnlyFontsAreTheCardsOwn) {
    RepaintCard(*card_);
    EXPECT_EQ(FamiliesFor(QFontDatabase::SimplifiedChinese), std::set<std::string>{});
    // Qt's generic names are there too, standing for no font of their own.
    EXPECT_EQ(FamiliesFor(QFontDatabase::Any),
              (std::set<std::string>{"Monospace", "Sans Serif", "Serif", "Morvane Hei",
                                     "Morvane Song", "Morvane Sans", "Morvane Sans Narrow"}));
}

// Each character of the card's texts over a year, and on a day the lunar calendar does not
// know, has ink of its own: not nothing, and not the box of a character the font lacks.
TEST_F(CardWithoutFonts, EveryCharacterOfTheCardsTextsIsDrawnAsItself) {
    std::vector<double> days;
    for (long long day = OleDayNumber(2024, 1, 1); day <= OleDayNumber(2024, 12, 31); ++day) {
        days.push_back(static_cast<double>(day) + 0.5);
    }
    days.push_back(OleDateFromCivil(1900, 1, 1, 23, 45, 16));
    // What a stroke's font draws for nothing, and for a character that none of the card's fonts
    // holds (国, A): a box.
    std::vector<std::vector<Colour>> blanks;
    std::vector<std::vector<Colour>> boxes;
    for (const CardStroke& stroke : CardStrokes()) {
        blanks.push_back(Drawn(*card_, stroke, " "));
        boxes.push_back(Drawn(*card_, stroke, stroke.face.starts_with("Arial") ? "A" : "国"));
    }
    ASSERT_NE(blanks.front(), boxes.front());
    std::set<std::pair<std::size_t, std::string>> checked;
    for (double day : days) {
        const CardTexts texts = ComposeCardTexts(day);
        for (std::size_t index = 0; index < CardStrokes().size(); ++index) {
            const CardStroke& stroke = CardStrokes()[index];
            for (const std::string_view character : Utf8Characters(stroke.text(texts))) {
                if (character == " " || !checked.emplace(index, character).second) {
                    continue;
                }
                const std::vector<Colour> drawn = Drawn(*card_, stroke, character);
                EXPECT_NE(drawn, blanks[index]) << character << " in " << stroke.face;
                EXPECT_NE(drawn, boxes[index]) << character << " in " << stroke.face;
            }
        }
    }
    EXPECT_GT(checked.size(), 50u);
}

// The whole card, in the default colours: every text has ink in its own colour where it
// belongs.
TEST_F(CardWithoutFonts, TheRepaintedCardShowsEveryText) {
    PinClock(OleDateFromCivil(2024, 5, 5, 9, 7, 3));
    RepaintCard(*card_);
    const test::Picture card = test::Screenshot(*card_);
    const struct {
        const char* what;
        Rect area;
        Colour colour;
        int atLeast;
    } texts[] = {
        {"Gregorian text", {4, 4, 250, 40}, kWhite, 100},
        {"lunar text", {4, 44, 250, 24}, kWhite, 100},
        {"day number", {24, 68, 152, 166}, kBlack, 1000},
        {"weekday column", {184, 99, 70, 130}, kBlack, 300},
        {"clock", {24, 238, 230, 66}, 255, 300},
    };
    for (const auto& [what, area, colour, atLeast] : texts) {
        EXPECT_GT(test::CountPixels(card, area, colour), atLeast) << what;
    }
}

}  // namespace
}  // namespace morvane
