// Texts that a panel has written before, and may now copy from what it kept, come out exactly
// as texts that a panel draws for the first time: on other colours, in other colours and over
// other texts.

#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "runtime/ui.h"
#include "tests/win32/win32_runtime_test.h"

namespace morvane {
namespace {

constexpr std::string_view kStrip = "画板_条";
constexpr int kWidth = 250;
constexpr int kHeight = 240;

// A window with a strip; a window of a layout is open once at most, so the strip that writes
// again and the one drawn fresh each have their own.
WindowLayout StripWindow(std::string_view name) {
    return {
        .name = name,
        .width = 258,
        .height = 308,
        .components = {{.name = kStrip,
                        .kind = ComponentKind::DrawPanel,
                        .rect = {0, 0, kWidth, kHeight},
                        .visible = false}},
    };
}

const WindowLayout& LongLived() {
    static const WindowLayout layout = StripWindow("测试_文字");
    return layout;
}

const WindowLayout& Fresh() {
    static const WindowLayout layout = StripWindow("测试_新文字");
    return layout;
}

struct Text {
    const char* face;
    int points;
    Colour colour;
    int x, y;
    const char* text;
};

// A strip cleared to one colour and written on, as the card's repaint does it.
struct Scene {
    const char* what;
    Colour background;
    std::vector<Text> texts;
};

constexpr Colour kRed = 255;
constexpr Colour kYellow = 65535;
constexpr Colour kBlue = 16711680;
constexpr Colour kDarkRed = 128;

const std::vector<Text> kDayTexts{
    {"Arial Narrow", 120, kBlack, 20, 0, "05"}, {"宋体", 30, kBlack, 180, 35, "星"},
    {"宋体", 30, kBlack, 180, 75, "期"},        {"宋体", 30, kBlack, 180, 112, "日"},
    {"Arial", 40, kRed, 20, 170, "09:07:03"},
};

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes{
        {"the day's texts", kWhite, kDayTexts},
        {"the same texts on another colour", kYellow, kDayTexts},
        {"a text in another colour",
         kYellow,
         {{"Arial Narrow", 120, kBlue, 20, 0, "05"}, {"宋体", 30, kBlack, 180, 35, "星"}}},
        {"a text over another one",
         kWhite,
         {{"Arial Narrow", 120, kBlack, 20, 0, "05"}, {"Arial Narrow", 120, kRed, 40, 20, "05"}}},
        {"the day's texts again", kWhite, kDayTexts},
        {"small text with faint edges",
         kDarkRed,
         {{"黑体", 16, kWhite, 15, 0, "甲辰(龙)年三月廿七"},
          {"黑体", 28, kWhite, 10, 40, "2024年   5月"}}},
        {"texts in the colour they are written on",
         kWhite,
         {{"Arial Narrow", 120, kWhite, 20, 0, "05"}, {"Arial", 40, kWhite, 20, 170, "09:07:03"}}},
        {"blanks", kWhite, {{"Arial", 40, kBlack, 20, 170, "   "}}},
    };
    return scenes;
}

class TextCacheTest : public test::Win32RuntimeTest {
  protected:
    static Window& NewWindow(const WindowLayout& layout) {
        Window* window = LoadWindow(layout);
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static void Close(Window& window) {
        window.Destroy();
        test::HandleWaitingMessages();
    }

    static std::vector<Colour> Paint(Window& window, const Scene& scene) {
        DrawPanel& strip = window.Panel(kStrip);
        strip.SetBackgroundColour(scene.background);
        strip.Clear();
        for (const Text& text : scene.texts) {
            strip.SetFontFace(text.face);
            strip.SetFontSize(text.points);
            strip.SetFontBold(true);
            strip.SetTextColour(text.colour);
            strip.WriteText(text.x, text.y, text.text);
        }
        std::vector<Colour> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(strip.PixelAt(x, y));
            }
        }
        return pixels;
    }

    static std::vector<Colour> PaintFresh(const Scene& scene) {
        Window& fresh = NewWindow(Fresh());
        std::vector<Colour> pixels = Paint(fresh, scene);
        Close(fresh);
        return pixels;
    }
};

// Each scene is painted three times in a row on one strip, as the card repaints every second:
// the first time draws, the second keeps, the third copies.
TEST_F(TextCacheTest, TextsWrittenAgainShowWhatTextsDrawnFreshShow) {
    Window& strip = NewWindow(LongLived());
    for (const Scene& scene : Scenes()) {
        const std::vector<Colour> fresh = PaintFresh(scene);
        for (int time = 1; time <= 3; ++time) {
            EXPECT_TRUE(Paint(strip, scene) == fresh) << scene.what << ", time " << time;
        }
    }
    Close(strip);
}

}  // namespace
}  // namespace morvane
