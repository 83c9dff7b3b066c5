// A visible panel passes to the window system only what a copy onto it changed, and what the
// window's paints leave on its surface is then the panel's image, pixel for pixel.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/ui.h"
#include "runtime/win32/tick_paint.h"
#include "runtime/win32/window.h"
#include "tests/win32/win32_runtime_test.h"

namespace morvane {
namespace {

constexpr std::string_view kShown = "画板_显示";
constexpr std::string_view kStrip = "画板_条";
constexpr int kStripY = 64;  // where the strip goes on the shown panel, as the day area does

// The shown panel is 250 by 300 with a margin of 4 on each side, which makes the window 258 by
// 308. The strip stays hidden and serves only as the source of copies. Placed at row 64, its 240
// rows would end at 304, so the panel cuts off the last four.
const WindowLayout& Layout() {
    static const WindowLayout layout{
        .name = "测试_更新",
        .width = 258,
        .height = 308,
        .background = kBlack,
        .components =
            {
                {.name = kShown, .kind = ComponentKind::DrawPanel, .rect = {4, 4, 250, 300}},
                {.name = kStrip,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, 250, 240},
                 .visible = false},
            },
    };
    return layout;
}

// Row by row from the top left, the order in which the result is compared with what SurfaceOf
// returns.
std::vector<Colour> Image(const DrawPanel& panel, int width, int height) {
    std::vector<Colour> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(panel.PixelAt(x, y));
        }
    }
    return pixels;
}

// Four LONGs of up to 11 characters and 12 of punctuation need 57 bytes with the terminator, so 64
// always suffice.
std::string Describe(const RECT& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld) to (%ld, %ld)", rect.left, rect.top, rect.right,
                  rect.bottom);
    return text;
}

// Shared edges count as inside, and an all-zero rectangle is inside any panel area that starts at
// (0, 0).
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class PanelUpdatesTest : public test::Win32RuntimeTest {
  protected:
    void SetUp() override {
        window_ = LoadWindow(Layout());
        ASSERT_NE(window_, nullptr);
        panel_ = dynamic_cast<Win32Window&>(*window_).ComponentHandle(kShown);
        // Messages left from opening the window are dealt with here, so that a repaint still
        // pending from it is not taken for one that a copy asked for.
        test::HandleWaitingMessages();
    }

    void TearDown() override {
        window_->Destroy();
        test::HandleWaitingMessages();
    }

    DrawPanel& Shown() { return window_->Panel(kShown); }
    DrawPanel& Strip() { return window_->Panel(kStrip); }

    // What a copy asked the window system to repaint, before it did.
    RECT Invalidated() const {
        // Stays all zero when nothing is pending. The call does not validate the region, so the
        // paint that follows still has its work to do; asked after that paint, it would find
        // nothing.
        RECT update{};
        GetUpdateRect(panel_, &update, FALSE);
        return update;
    }

    void ExpectSurfaceIsImage(const char* what) {
        // Without RDW_INVALIDATE this paints only what is already marked. A pixel that a copy
        // changed but did not mark therefore stays stale on the surface and fails the comparison.
        RedrawWindow(panel_, nullptr, nullptr, RDW_UPDATENOW);
        test::HandleWaitingMessages();
        EXPECT_TRUE(test::SurfaceOf(panel_) == Image(Shown(), 250, 300))
            << what << ": the screen shows something else than the panel";
    }

    // The clock in the strip's font, copied where the day area goes and painted.
    void ShowClock(const char* clock) {
        Strip().SetFontFace("Arial");
        Strip().SetFontSize(40);
        Strip().SetFontBold(true);
        Strip().WriteText(20, 170, clock);
        Strip().CopyTo(Shown(), 0, kStripY);
        ExpectSurfaceIsImage("the first copy");
    }

    Window* window_ = nullptr;
    HWND panel_ = nullptr;
};

// The clock's digits stand in rows 170 to 230 of the strip; its last digit right of x 150.
constexpr RECT kClockRows{0, kStripY + 165, 250, kStripY + 235};
constexpr RECT kLastDigit{150, kStripY + 165, 250, kStripY + 235};
// Ends at the panel's bottom edge, 300, not at the strip's own 64 + 240 = 304.
constexpr RECT kWholeStrip{0, kStripY, 250, 300};
constexpr RECT kNothing{};

TEST_F(PanelUpdatesTest, ACopyRepaintsOnlyWhatItChangedAndLeavesNoStalePixels) {
    ShowClock("09:07:03");

    struct Case {
        const char* what;
        const char* clock;
        Colour textColour;
        Colour background;
        RECT invalidatedWithin;  // kNothing: nothing is repainted
    };
    const Case cases[] = {
        {"the same strip again", "09:07:03", kBlack, kWhite, kNothing},
        {"the last digit changed", "09:07:04", kBlack, kWhite, kLastDigit},
        {"a new text colour", "09:07:04", 255, kWhite, kClockRows},
        {"a new background", "09:07:04", 255, 16711680, kWholeStrip},
        {"the same again", "09:07:04", 255, 16711680, kNothing},
        {"a shorter text", "9:07", 255, 16711680, kClockRows},
    };
    for (const Case& step : cases) {
        Strip().SetBackgroundColour(step.background);
        Strip().SetTextColour(step.textColour);
        Strip().Clear();
        Strip().WriteText(20, 170, step.clock);
        Strip().CopyTo(Shown(), 0, kStripY);
        const RECT invalidated = Invalidated();
        if (IsRectEmpty(&step.invalidatedWithin)) {
            EXPECT_TRUE(IsRectEmpty(&invalidated))
                << step.what << ": repainted " << Describe(invalidated);
        } else {
            EXPECT_FALSE(IsRectEmpty(&invalidated)) << step.what << ": nothing repainted";
            EXPECT_TRUE(Inside(invalidated, step.invalidatedWithin))
                << step.what << ": repainted " << Describe(invalidated);
        }
        ExpectSurfaceIsImage(step.what);
    }
}

// A timer's handler runs within a TickPaint: its copy is on the screen as it returns, with no
// paint message left to ask for it.
TEST_F(PanelUpdatesTest, WithinATickACopyIsPaintedAtOnceAndNothingIsLeftInvalid) {
    ShowClock("09:07:03");
    {
        const TickPaint paint;
        Strip().Clear();
        Strip().WriteText(20, 170, "09:07:04");
        Strip().CopyTo(Shown(), 0, kStripY);
    }
    const RECT invalidated = Invalidated();
    EXPECT_TRUE(IsRectEmpty(&invalidated)) << "left invalid: " << Describe(invalidated);
    EXPECT_TRUE(test::SurfaceOf(panel_) == Image(Shown(), 250, 300))
        << "the screen shows something else than the panel";
}

// Copies that reach past the panel's edges change only what lies on it.
TEST_F(PanelUpdatesTest, ACopyOverThePanelsEdgesRepaintsWhatItChangedOnThePanel) {
    Strip().SetBackgroundColour(65280);
    // The first place leaves columns 0 to 149 and rows 0 to 39 on the panel (-100 + 250 and -200 +
    // 240), the second its lower right corner from (120, 250). The last two miss it entirely, to
    // the right and below.
    for (const POINT place : {POINT{-100, -200}, POINT{120, 250}, POINT{300, 0}, POINT{0, 300}}) {
        Strip().CopyTo(Shown(), place.x, place.y);
        const RECT invalidated = Invalidated();
        EXPECT_TRUE(Inside(invalidated, RECT{0, 0, 250, 300})) << Describe(invalidated);
        ExpectSurfaceIsImage("a copy over the edges");
    }
    EXPECT_EQ(Shown().PixelAt(0, 0), 65280);
    // The last pixel the first copy reaches; (150, 40) is just past its corner and keeps the
    // panel's white.
    EXPECT_EQ(Shown().PixelAt(149, 39), 65280);
    EXPECT_EQ(Shown().PixelAt(150, 40), kWhite);
    EXPECT_EQ(Shown().PixelAt(120, 250), 65280);
    EXPECT_EQ(Shown().PixelAt(119, 250), kWhite);
}

}  // namespace
}  // namespace morvane
