// Text on a draw panel weighs what it weighs on Linux: small bold 黑体 as the month window
// writes it, and larger text as the card writes it. The ink is what Qt draws of these texts on
// its offscreen platform at 96 dots per inch; GDI's must come within a seventh of it, where its
// antialiasing left the small texts a quarter lighter.

#include <cmath>

#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// Black on white: each pixel's share of black, summed.
double InkOf(const DrawPanel& panel, Rect area) {
    double ink = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            ink += (255 - (panel.PixelAt(x, y) >> 8 & 255)) / 255.0;
        }
    }
    return ink;
}

using PanelTextWeight = ProgramTest;

TEST_F(PanelTextWeight, IsLinuxsOnEveryBackend) {
    const Rect area{0, 0, 300, 60};
    const WindowLayout layout{
        .name = "窗口_墨",
        .width = area.width,
        .height = area.height,
        .components = {{.name = "画板_墨", .kind = ComponentKind::DrawPanel, .rect = area}}};
    DrawPanel& panel = LoadWindow(layout)->Panel("画板_墨");
    struct Case {
        const char* face;
        int points;
        bool bold;
        const char* text;
        double linuxInk;
    } const cases[] = {
        {"黑体", 9, true, "初三廿二大寒元旦", 437.6}, {"黑体", 10, true, "一二三四五六日", 390.4},
        {"黑体", 12, true, "2025年1月20日", 604.7},   {"黑体", 16, true, "乙巳(蛇)年腊月", 1112.6},
        {"宋体", 30, false, "星期一", 762.3},         {"Arial", 40, false, "10:00:00", 2364.7},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.face << " " << each.points << " " << each.text);
        panel.Clear();
        panel.SetFontFace(each.face);
        panel.SetFontSize(each.points);
        panel.SetFontBold(each.bold);
        panel.WriteText(2, 2, each.text);
        const double ink = InkOf(panel, area);
        EXPECT_LT(std::abs(ink / each.linuxInk - 1), 0.15) << ink;
    }
}

}  // namespace
}  // namespace morvane
