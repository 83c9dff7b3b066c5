#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/qt/colour.h"
#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

constexpr Colour kRed = 255;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kDarkRed = 128;

constexpr std::string_view kShown = "画板_显示";
constexpr std::string_view kStrip = "画板_隐藏";
constexpr std::string_view kLarge = "画板_大";

constexpr FontRecord HeiTi(int height) {
    return {"黑体", height, 700, false, false, false, 134, 3, 2, 1, 2};
}

const WindowLayout& PanelLayout() {
    static const WindowLayout layout{
        .name = "测试_画板",
        .width = 400,
        .height = 300,
        .background = kBlack,
        .components =
            {
                {.name = kShown,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {10, 10, 120, 80},
                 .background = kWhite,
                 .textColour = kBlack},
                {.name = kStrip,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {150, 10, 100, 60},
                 .visible = false,
                 .background = kDarkRed,
                 .textColour = kWhite,
                 .font = HeiTi(37)},
                {.name = kLarge,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 40, 250, 240},
                 .visible = false,
                 .background = kWhite,
                 .textColour = kBlack},
            },
    };
    return layout;
}

// The pixels of a panel that differ from a colour.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1, count = 0;
    bool Any() const { return count > 0; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(const DrawPanel& panel, int width, int height, Colour background) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (panel.PixelAt(x, y) == background) {
                continue;
            }
            ink.top = ink.count == 0 ? y : ink.top;
            ink.bottom = y;
            ink.left = ink.count == 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ++ink.count;
        }
    }
    return ink;
}

int CountOf(const DrawPanel& panel, int width, int height, Colour colour) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += panel.PixelAt(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

class PanelTest : public QtRuntimeTest {
  protected:
    void SetUp() override {
        window_ = LoadWindow(PanelLayout());
        ASSERT_NE(window_, nullptr);
    }
    DrawPanel& Panel(std::string_view name) { return window_->Panel(name); }

    Window* window_ = nullptr;
};

TEST_F(PanelTest, StartsFilledWithItsBackgroundColour) {
    struct Case {
        std::string_view panel;
        int width, height;
        Colour background;
    };
    for (const Case& c : {Case{kShown, 120, 80, kWhite}, Case{kStrip, 100, 60, kDarkRed},
                          Case{kLarge, 250, 240, kWhite}}) {
        EXPECT_EQ(CountOf(Panel(c.panel), c.width, c.height, c.background), c.width * c.height)
            << c.panel;
    }
}

TEST_F(PanelTest, ClearFillsTheWholePanelWithTheCurrentBackground) {
    DrawPanel& strip = Panel(kStrip);
    strip.WriteText(0, 0, "国国");
    ASSERT_TRUE(InkOf(strip, 100, 60, kDarkRed).Any());
    strip.Clear();
    EXPECT_EQ(CountOf(strip, 100, 60, kDarkRed), 100 * 60);
}

TEST_F(PanelTest, OnlyANewBackgroundColourRefillsThePanel) {
    struct Case {
        Colour background;
        bool refills;
    };
    for (const Case& c : {Case{kBlue, true}, Case{kDarkRed, false}}) {
        DrawPanel& strip = Panel(kStrip);
        strip.SetBackgroundColour(kDarkRed);
        strip.Clear();
        strip.WriteText(0, 0, "国");
        strip.SetBackgroundColour(c.background);
        EXPECT_EQ(CountOf(strip, 100, 60, c.background) == 100 * 60, c.refills) << c.background;
    }
}

TEST_F(PanelTest, TextIsDrawnInTheTextColourWithNothingFilledBehindIt) {
    DrawPanel& strip = Panel(kStrip);
    strip.SetTextColour(kRed);
    strip.WriteText(0, 0, "国");
    const int red = CountOf(strip, 100, 60, kRed);
    ASSERT_GT(red, 50);  // a bold stroke is solid text colour, not only blended edges

    // A second text over the first covers only its own strokes.
    strip.SetTextColour(kGreen);
    strip.WriteText(0, 0, "一");
    EXPECT_GT(CountOf(strip, 100, 60, kGreen), 0);
    EXPECT_GT(CountOf(strip, 100, 60, kRed), red / 2);
}

TEST_F(PanelTest, LatinCapitalsHangFromTheAscentBelowY) {
    // Arial, and Liberation Sans with its metrics: ascent 1854 and cap height 1409 of 2048
    // units. The top of the cell is at y, so the top of an H is the difference below it.
    struct Case {
        std::string_view face;
        int points;
        int y;
    };
    for (const Case& c : {Case{"Arial", 40, 170}, Case{"Arial", 28, 0},
                          Case{"Arial Narrow", 72, 20}, Case{"arial", 16, 5}}) {
        DrawPanel& large = Panel(kLarge);
        large.Clear();
        large.SetFontFace(c.face);
        large.SetFontSize(c.points);
        large.WriteText(10, c.y, "HH");
        const double height = std::round(c.points * 96 / 72.0);
        const Ink ink = InkOf(large, 250, 240, kWhite);
        ASSERT_TRUE(ink.Any()) << c.face << " " << c.points;
        EXPECT_NEAR(ink.top, c.y + height * (1854 - 1409) / 2048.0, 1.5)
            << c.face << " " << c.points;
        EXPECT_NEAR(ink.Height(), height * 1409 / 2048.0, 1.5) << c.face << " " << c.points;
    }
}

TEST_F(PanelTest, IdeographsFillTheEmSquareBelowY) {
    // 黑体 and 宋体 cells are exactly one em high: the ideographs sit inside [y, y + em).
    struct Case {
        std::string_view face;
        int points;
        int y;
        std::string_view text;
    };
    for (const Case& c : {Case{"黑体", 28, 0, "年月国"}, Case{"黑体", 16, 3, "甲辰年一月"},
                          Case{"宋体", 30, 35, "星"}, Case{"宋体", 30, 112, "期日"}}) {
        DrawPanel& large = Panel(kLarge);
        large.Clear();
        large.SetFontFace(c.face);
        large.SetFontSize(c.points);
        large.SetFontBold(true);
        large.WriteText(0, c.y, c.text);
        const int em = static_cast<int>(std::round(c.points * 96 / 72.0));
        const Ink ink = InkOf(large, 250, 240, kWhite);
        ASSERT_TRUE(ink.Any()) << c.text;
        EXPECT_GE(ink.top, c.y) << c.text;
        EXPECT_LE(ink.top, c.y + em / 8) << c.text;
        EXPECT_LT(ink.bottom, c.y + em) << c.text;
        EXPECT_GT(ink.Height(), em * 3 / 4) << c.text;
    }
}

TEST_F(PanelTest, StripTextStaysInsideStripsJustTallerThanItsFont) {
    struct Case {
        std::string_view face;
        int points;
        int stripHeight;
        std::string_view text;
    };
    for (const Case& c :
         {Case{"黑体", 28, 40, "2024年  5月"}, Case{"黑体", 16, 24, "甲辰(龙)年一月初一"},
          Case{"Arial Narrow", 120, 170, "05"}, Case{"Arial", 40, 60, "09:07:03"}}) {
        DrawPanel& large = Panel(kLarge);
        large.Clear();
        large.SetFontFace(c.face);
        large.SetFontSize(c.points);
        large.SetFontBold(true);
        large.WriteText(0, 0, c.text);
        const Ink ink = InkOf(large, 250, 240, kWhite);
        ASSERT_TRUE(ink.Any()) << c.text;
        EXPECT_GE(ink.top, 0) << c.text;
        EXPECT_LT(ink.bottom, c.stripHeight) << c.text;
    }
}

TEST_F(PanelTest, ChangingOneFontAttributeKeepsTheOthers) {
    DrawPanel& large = Panel(kLarge);
    large.SetFontFace("黑体");
    large.SetFontSize(28);  // 37 pixels
    large.SetFontBold(true);
    large.SetFontFace("Arial");  // still 37 pixels and bold
    large.WriteText(0, 0, "H");
    const Ink boldH = InkOf(large, 250, 240, kWhite);
    EXPECT_NEAR(boldH.Height(), 37 * 1409 / 2048.0, 1.5);

    large.Clear();
    large.SetFontBold(false);  // still Arial at 37 pixels
    large.WriteText(0, 0, "H");
    const Ink regularH = InkOf(large, 250, 240, kWhite);
    EXPECT_EQ(regularH.Height(), boldH.Height());
    EXPECT_LT(regularH.count, boldH.count);

    large.Clear();
    large.SetFontSize(9);  // 12 pixels, still regular Arial
    large.WriteText(0, 0, "H");
    EXPECT_NEAR(InkOf(large, 250, 240, kWhite).Height(), 12 * 1409 / 2048.0, 1.5);
}

TEST_F(PanelTest, CopyPlacesTheWholeSourceAtTheOffset) {
    struct Case {
        int x, y;
    };
    DrawPanel& strip = Panel(kStrip);  // 100 x 60
    strip.SetTextColour(kWhite);
    strip.WriteText(5, 5, "国");
    for (const Case& c : {Case{0, 0}, Case{7, 13}, Case{-30, -20}, Case{60, 50}, Case{120, 90}}) {
        DrawPanel& shown = Panel(kShown);  // 120 x 80
        shown.SetBackgroundColour(kBlue);
        shown.Clear();
        strip.CopyTo(shown, c.x, c.y);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                const bool copied = x >= c.x && x < c.x + 100 && y >= c.y && y < c.y + 60;
                const Colour expected = copied ? strip.PixelAt(x - c.x, y - c.y) : kBlue;
                ASSERT_EQ(shown.PixelAt(x, y), expected)
                    << "offset " << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(PanelTest, CopyOntoItselfUsesThePanelAsItWasBefore) {
    DrawPanel& strip = Panel(kStrip);
    strip.SetBackgroundColour(kBlue);
    strip.SetTextColour(kWhite);
    strip.WriteText(0, 0, "国");
    const Colour atOrigin = strip.PixelAt(10, 10);
    strip.CopyTo(strip, 20, 0);
    EXPECT_EQ(strip.PixelAt(30, 10), atOrigin);
}

TEST_F(PanelTest, PixelsOutsideThePanelAreInvalid) {
    struct Case {
        int x, y;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, -1}, Case{100, 0}, Case{0, 60}}) {
        EXPECT_EQ(Panel(kStrip).PixelAt(c.x, c.y), -1) << c.x << "," << c.y;
    }
    EXPECT_EQ(Panel(kStrip).PixelAt(99, 59), kDarkRed);
}

TEST_F(PanelTest, OnlyVisiblePanelsShowAndTheyShowTheirImage) {
    DrawPanel& shown = Panel(kShown);
    shown.SetBackgroundColour(kGreen);
    Panel(kStrip).WriteText(0, 0, "国");
    const QImage screen = Screenshot(*window_);
    EXPECT_EQ(FromQColor(screen.pixelColor(10 + 60, 10 + 40)), kGreen);
    // The hidden strip's rectangle shows the window's own black background.
    EXPECT_EQ(FromQColor(screen.pixelColor(150 + 50, 10 + 30)), kBlack);
    EXPECT_FALSE(ComponentNamed(*window_, kStrip)->isVisible());
    EXPECT_TRUE(ComponentNamed(*window_, kShown)->isVisible());
}

}  // namespace
}  // namespace morvane
