#include "month/month_colours.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr Colour Rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

TEST(ContrastRatio, FollowsWcag) {
    EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(12, 200, 90), Rgb(12, 200, 90)), 1.0);
    EXPECT_NEAR(ContrastRatio(Rgb(0x76, 0x76, 0x76), kWhite), 4.54, 0.01);  // the known bound
    EXPECT_NEAR(ContrastRatio(Rgb(255, 0, 0), kWhite), 4.0, 0.01);
}

bool IsLight(Colour colour) {
    return ContrastRatio(colour, kBlack) >= ContrastRatio(colour, kWhite);
}

TEST(MonthColours, FestivalsTermsWeekendsAndMarksStayReadableOnAnyGrid) {
    const Colour backgrounds[] = {
        kWhite,
        kBlack,
        Rgb(255, 255, 0),
        Rgb(0, 0, 128),
        Rgb(119, 119, 119),
        Rgb(128, 128, 128),
        Rgb(255, 0, 0),
        Rgb(0, 160, 0),
        Rgb(200, 230, 255),
        Rgb(60, 20, 20),
    };
    ColourScheme scheme = DefaultColourScheme();
    for (const Colour background : backgrounds) {
        scheme.dayBackground = background;
        const MonthColours colours = MonthColoursOf(scheme);
        SCOPED_TRACE(background);
        EXPECT_GE(ContrastRatio(colours.festivalText, background), kLeastTextContrast);
        EXPECT_GE(ContrastRatio(colours.termText, background), kLeastTextContrast);
        EXPECT_NE(colours.festivalText, colours.termText);
        EXPECT_GE(ContrastRatio(colours.weekendText, background), kLeastTextContrast);
        // The marks read on their tints, and so does what is written in a marked cell.
        for (const Colour tint : {colours.dayOffTint, colours.workdayTint}) {
            EXPECT_NE(tint, background) << "a tint that does not show";
            for (const Colour text :
                 {colours.festivalText, colours.termText, colours.weekendText}) {
                EXPECT_GE(ContrastRatio(text, tint), kLeastTextContrast);
            }
        }
        EXPECT_GE(ContrastRatio(colours.dayOffMark, colours.dayOffTint), kLeastTextContrast);
        EXPECT_GE(ContrastRatio(colours.workdayMark, colours.workdayTint), kLeastTextContrast);
        EXPECT_NE(colours.dayOffTint, colours.workdayTint);
        // Darker than a light grid, lighter than a dark one.
        EXPECT_EQ(IsLight(background),
                  ContrastRatio(colours.festivalText, kBlack) < ContrastRatio(background, kBlack));
    }
}

TEST(MonthColours, CarryTheCardsSchemeOver) {
    const ColourScheme scheme{Rgb(1, 2, 3),    Rgb(10, 20, 30), Rgb(40, 50, 60),
                              Rgb(70, 80, 90), Rgb(9, 9, 9),    Rgb(250, 240, 230),
                              Rgb(0, 0, 0),    Rgb(5, 5, 5),    Rgb(6, 6, 6)};
    const MonthColours colours = MonthColoursOf(scheme);
    EXPECT_EQ(colours.border, scheme.borderColour);
    EXPECT_EQ(colours.headerBackground, scheme.solarBackground);
    EXPECT_EQ(colours.headerText, scheme.solarTextColour);
    EXPECT_EQ(colours.gridBackground, scheme.dayBackground);
    EXPECT_EQ(colours.gridText, scheme.dayTextColour);
    EXPECT_EQ(colours.todayFrame, scheme.dayTextColour);
    // Dimmed days lie between the grid's text and its background.
    EXPECT_EQ(colours.dimmedText, Rgb(150, 144, 138));
}

// On the default white the red and the green are taken towards black just as far as they read
// on the tints of the days off and the make-up workdays too.
TEST(MonthColours, ShadeOnlyAsFarAsTheyReadOnTheDefaultWhiteAndItsTints) {
    const MonthColours colours = MonthColoursOf(DefaultColourScheme());
    EXPECT_EQ(colours.festivalText, Rgb(198, 30, 30));
    EXPECT_EQ(colours.termText, Rgb(24, 120, 48));
}

}  // namespace
}  // namespace morvane
