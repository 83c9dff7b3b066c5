// Windows on monitors of other resolutions: a window that the system moves to a monitor of twice
// the resolution is its layout at twice the size, drawn with twice the detail, while the
// program goes on reading and placing everything in 96-dpi pixels.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "runtime/time/datetime.h"
#include "runtime/ui.h"
#include "runtime/win32/scale.h"
#include "runtime/win32/window.h"
#include "settings/settings_window.h"
#include "tests/program/card_colours.h"
#include "tests/win32/win32_runtime_test.h"

namespace morvane {
namespace {

constexpr UINT kTwice = 192;
constexpr int kPanelWidth = 250;  // 画板_日历's layout size
constexpr int kPanelHeight = 300;

// The card's layout as a window of its own: neither on the desktop nor in the notification area.
WindowLayout CardWindow(std::string_view name) {
    WindowLayout layout = CardLayout();
    layout.name = name;
    layout.onCreated = nullptr;
    layout.onDestroying = nullptr;
    return layout;
}

Win32Window& Native(Window& window) {
    return dynamic_cast<Win32Window&>(window);
}

SIZE OuterSize(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void MoveToMonitorOf(Window& window, UINT dpi) {
    test::MoveToMonitorOf(Native(window).Handle(), dpi);
}

// 画板_日历 as the program reads it: one colour per layout pixel.
std::vector<Colour> LayoutPixels(Window& card) {
    const DrawPanel& panel = card.Panel(kCalendarPanel);
    std::vector<Colour> pixels;
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            pixels.push_back(panel.PixelAt(x, y));
        }
    }
    return pixels;
}

// 画板_日历 as the window's paints put it on the screen, in device pixels.
struct DevicePicture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

DevicePicture OnScreen(Window& card) {
    const HWND panel = Native(card).ComponentHandle(kCalendarPanel);
    RedrawWindow(Native(card).Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(panel, &client);
    return {client.right, client.bottom, test::SurfaceOf(panel)};
}

// How many pixels of `colour` in `one` have none of that colour within `reach` pixels in
// `other`.
int Unmatched(const std::vector<Colour>& one, const std::vector<Colour>& other, Colour colour,
              int reach) {
    const auto at = [](int x, int y) { return static_cast<std::size_t>(y * kPanelWidth + x); };
    const auto within = [&](int x, int y) {
        for (int ny = std::max(y - reach, 0); ny <= std::min(y + reach, kPanelHeight - 1); ++ny) {
            for (int nx = std::max(x - reach, 0); nx <= std::min(x + reach, kPanelWidth - 1);
                 ++nx) {
                if (other[at(nx, ny)] == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    int unmatched = 0;
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            unmatched += one[at(x, y)] == colour && !within(x, y) ? 1 : 0;
        }
    }
    return unmatched;
}

// The share of the picture's 2 × 2 blocks that hold more than one colour: none in a picture
// drawn at half the size and doubled.
double MixedBlocks(const DevicePicture& picture) {
    int mixed = 0;
    int blocks = 0;
    for (int y = 0; y + 1 < picture.height; y += 2) {
        for (int x = 0; x + 1 < picture.width; x += 2) {
            const std::set<Colour> colours{picture.At(x, y), picture.At(x + 1, y),
                                           picture.At(x, y + 1), picture.At(x + 1, y + 1)};
            mixed += colours.size() > 1 ? 1 : 0;
            ++blocks;
        }
    }
    return static_cast<double>(mixed) / blocks;
}

// How many rows of the day number's place (left of the weekday column, below the two strips)
// have ink in them: its height, from the top of the tallest digit to the bottom of the lowest.
int DayNumberInkHeight(const DevicePicture& picture, int scale, Colour background) {
    int first = -1;
    int last = -1;
    for (int y = 64 * scale; y < 230 * scale; ++y) {
        for (int x = 0; x < 175 * scale; ++x) {
            if (picture.At(x, y) != background) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// Colours unlike each other, with black day digits on white, whose ink is easy to tell.
constexpr ColourScheme BlackDigitsOnWhite() {
    ColourScheme scheme = kDistinctColours;
    scheme.dayBackground = kWhite;
    scheme.dayTextColour = kBlack;
    return scheme;
}
constexpr ColourScheme kScheme = BlackDigitsOnWhite();
constexpr Colour kSchemeColours[] = {
    kScheme.solarBackground,   kScheme.solarTextColour, kScheme.lunarBackground,
    kScheme.lunarTextColour,   kScheme.dayBackground,   kScheme.dayTextColour,
    kScheme.weekdayTextColour, kScheme.timeTextColour,
};

class ScaleTest : public test::Win32RuntimeTest {
  protected:
    void SetUp() override {
        SetClockForTesting([] { return OleDateFromCivil(2024, 12, 31, 23, 59, 58); });
        SaveColourScheme(kScheme);
    }

    void TearDown() override {
        for (Win32Window* window : std::vector<Win32Window*>(WindowsOfOurs())) {
            window->Destroy();
        }
        DestroyRequestedWindows();
        test::HandleWaitingMessages();
        SetClockForTesting({});
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::u8path(ColourSchemePath()), ignored);
    }

    static Window& Load(const WindowLayout& layout) {
        Window* window = LoadWindow(layout);
        EXPECT_NE(window, nullptr);
        return *window;
    }
};

TEST_F(ScaleTest, ACardAtTwiceTheResolutionIsTheSameCardWithTwiceTheDetail) {
    ASSERT_EQ(SystemDpi(), 96u) << "the comparison needs a card at 96 dpi";
    Window& once = Load(CardWindow("测试_一倍"));
    Window& twice = Load(CardWindow("测试_两倍"));
    MoveToMonitorOf(twice, kTwice);

    const SIZE outer = OuterSize(Native(twice).Handle());
    EXPECT_EQ(outer.cx, 516);
    EXPECT_EQ(outer.cy, 616);
    EXPECT_EQ(twice.Width(), 258) << "the program sees the layout's size";
    RepaintCard(once);
    RepaintCard(twice);
    const DevicePicture small = OnScreen(once);
    const DevicePicture large = OnScreen(twice);
    ASSERT_EQ(large.width, 500);
    ASSERT_EQ(large.height, 600);

    // The program finds each of its colours where it drew it, about as much of it as at 96 dpi
    // (thin strokes keep more of their full colour at a larger size). GDI
    // rounds each glyph's advance to whole device pixels, so a line of text at twice the size
    // may end a few layout pixels from where it ends at 96 dpi.
    const std::vector<Colour> expected = LayoutPixels(once);
    const std::vector<Colour> found = LayoutPixels(twice);
    constexpr int kDrift = 4;
    for (const Colour colour : kSchemeColours) {
        const auto count = [colour](const std::vector<Colour>& pixels) {
            return static_cast<int>(std::ranges::count(pixels, colour));
        };
        EXPECT_NEAR(count(found), count(expected), count(expected) / 5 + 10) << colour;
        EXPECT_EQ(Unmatched(expected, found, colour, kDrift), 0) << colour << " missing at 192 dpi";
        EXPECT_EQ(Unmatched(found, expected, colour, kDrift), 0) << colour << " where 96 has none";
    }

    // Drawn at the device's resolution, not doubled: many blocks of four pixels hold edges, and
    // the day number is twice as high.
    const double mixedOnce = MixedBlocks(small);
    const double mixedTwice = MixedBlocks(large);
    std::printf("2 x 2 blocks of more than one colour: %.1f %% at 96 dpi, %.1f %% at 192 dpi\n",
                100 * mixedOnce, 100 * mixedTwice);
    EXPECT_GT(mixedTwice, mixedOnce / 3);
    const int inkOnce = DayNumberInkHeight(small, 1, kScheme.dayBackground);
    const int inkTwice = DayNumberInkHeight(large, 2, kScheme.dayBackground);
    std::printf("the day number's ink: %d rows at 96 dpi, %d at 192 dpi\n", inkOnce, inkTwice);
    EXPECT_GT(inkOnce, 80);
    EXPECT_NEAR(inkTwice, 2 * inkOnce, 3);
}

TEST_F(ScaleTest, ACardBackAtItsFirstResolutionIsAsItWas) {
    Window& card = Load(CardWindow("测试_往返"));
    RepaintCard(card);
    const SIZE before = OuterSize(Native(card).Handle());
    const std::vector<Colour> drawn = LayoutPixels(card);
    const DevicePicture shown = OnScreen(card);

    MoveToMonitorOf(card, kTwice);
    // Until the next repaint the card shows what it showed, scaled: not a blank panel.
    const DrawPanel& panel = card.Panel(kCalendarPanel);
    EXPECT_EQ(panel.PixelAt(249, 20), kScheme.solarBackground);
    EXPECT_EQ(panel.PixelAt(249, 50), kScheme.lunarBackground);
    EXPECT_EQ(panel.PixelAt(249, 150), kScheme.dayBackground);
    RepaintCard(card);
    MoveToMonitorOf(card, SystemDpi());
    const SIZE after = OuterSize(Native(card).Handle());
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    RepaintCard(card);
    EXPECT_EQ(LayoutPixels(card), drawn);
    EXPECT_TRUE(OnScreen(card).pixels == shown.pixels) << "nothing kept from the other scale";
}

// Where a component of the settings window is in its window's client area, in device pixels.
RECT PlaceOf(Window& window, std::string_view component) {
    const HWND handle = Native(window).ComponentHandle(component);
    RECT place{};
    GetWindowRect(handle, &place);
    MapWindowPoints(HWND_DESKTOP, Native(window).Handle(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LONG FontHeightOf(Window& window, std::string_view component) {
    const auto font = reinterpret_cast<HFONT>(
        SendMessageW(Native(window).ComponentHandle(component), WM_GETFONT, 0, 0));
    LOGFONTW record{};
    GetObjectW(font, sizeof record, &record);
    return record.lfHeight;
}

TEST_F(ScaleTest, TheSettingsWindowAtTwiceTheResolutionHoldsItsLayoutTwiceAsLarge) {
    Window& settings = Load(SettingsLayout());
    const SIZE before = OuterSize(Native(settings).Handle());
    const LONG fontBefore = FontHeightOf(settings, "标签1");
    MoveToMonitorOf(settings, kTwice);

    const SIZE outer = OuterSize(Native(settings).Handle());
    EXPECT_EQ(outer.cx, 842);
    EXPECT_EQ(outer.cy, 556);
    RECT client{};
    GetClientRect(Native(settings).Handle(), &client);
    struct Case {
        std::string_view component;
        Rect layout;
    };
    for (const Case& c :
         {Case{"按钮_退出设置", {304, 216, 80, 28}},
          Case{"颜色选择器_时间字体颜色", {304, 181, 80, 24}}, Case{"标签13", {8, 211, 392, 2}}}) {
        const RECT place = PlaceOf(settings, c.component);
        EXPECT_EQ(place.left, 2 * c.layout.x) << c.component;
        EXPECT_EQ(place.top, 2 * c.layout.y) << c.component;
        EXPECT_EQ(place.right - place.left, 2 * c.layout.width) << c.component;
        EXPECT_EQ(place.bottom - place.top, 2 * c.layout.height) << c.component;
        EXPECT_LE(place.bottom, client.bottom) << c.component << " inside the window";
    }
    const RECT label = PlaceOf(settings, "标签9");
    EXPECT_GE(label.right - label.left, 2 * 96) << "a label holds its text";
    EXPECT_EQ(FontHeightOf(settings, "标签1"), 2 * fontBefore) << "the message font at 192 dpi";
    EXPECT_EQ(FontHeightOf(settings, "按钮_保存设置"), 2 * fontBefore);

    MoveToMonitorOf(settings, SystemDpi());
    const SIZE back = OuterSize(Native(settings).Handle());
    EXPECT_EQ(back.cx, before.cx);
    EXPECT_EQ(back.cy, before.cy);
    EXPECT_EQ(PlaceOf(settings, "按钮_退出设置").left, 304);
    EXPECT_EQ(FontHeightOf(settings, "标签1"), fontBefore);
}

}  // namespace
}  // namespace morvane
