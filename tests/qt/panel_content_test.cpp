// A panel's content drawn from what changed since its last drawing is, pixel for pixel, what
// drawing it afresh gives, and every changed pixel lies where it says it changed.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "runtime/qt/panel_content.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

constexpr QSize kStrip(250, 240);
constexpr Colour kGrey = 0xC0C0C0;
constexpr Colour kNavy = 0x800000;

TextWrite Text(std::string_view face, int height, std::string_view text, QPoint cell,
               Colour colour) {
    return {{std::string(face), height, 700, false, false, false}, std::string(text), cell, colour};
}

// One repaint of a strip: its fill, then its texts in order.
struct Tick {
    Colour fill;
    std::vector<TextWrite> texts;
};

void Draw(PanelContent& content, const Tick& tick) {
    content.Fill(tick.fill);
    for (const TextWrite& text : tick.texts) {
        content.Write(text);
    }
}

QImage Afresh(const Tick& tick) {
    PanelContent fresh(kStrip, kWhite);
    Draw(fresh, tick);
    return fresh.Image();
}

// Every pixel in which two images differ lies inside the area.
bool DifferOnlyInside(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && !area.contains(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class PanelContentTest : public QtRuntimeTest {};

TEST_F(PanelContentTest, DrawingWhatChangedGivesWhatDrawingAfreshGives) {
    const TextWrite day = Text("Arial Narrow", 160, "05", {20, 0}, kBlack);
    const TextWrite otherDay = Text("Arial Narrow", 160, "31", {20, 0}, kBlack);
    const TextWrite weekday = Text("宋体", 40, "日", {180, 112}, kBlack);
    const TextWrite clock = Text("Arial", 53, "09:07:03", {20, 170}, 255);
    const TextWrite nextClock = Text("Arial", 53, "09:07:04", {20, 170}, 255);
    // Over the day number: it cannot be taken back without taking part of the day with it.
    const TextWrite overDay = Text("黑体", 60, "年", {60, 40}, kNavy);
    const TextWrite otherOverDay = Text("黑体", 60, "月", {60, 40}, kNavy);
    struct Case {
        const char* what;
        Tick tick;
    };
    const std::vector<Case> ticks = {
        {"the first drawing", {kWhite, {day, weekday, clock}}},
        {"the same again", {kWhite, {day, weekday, clock}}},
        {"the last text changed", {kWhite, {day, weekday, nextClock}}},
        {"the first text changed", {kWhite, {otherDay, weekday, nextClock}}},
        {"a text in another colour",
         {kWhite, {otherDay, weekday, Text("Arial", 53, "09:07:04", {20, 170}, kGrey)}}},
        {"another fill", {kGrey, {otherDay, weekday, nextClock}}},
        {"a text less", {kGrey, {otherDay, weekday}}},
        {"texts more", {kGrey, {otherDay, weekday, clock, overDay}}},
        {"a text over another changed", {kGrey, {otherDay, weekday, clock, otherOverDay}}},
        {"the text under another changed", {kGrey, {day, weekday, clock, otherOverDay}}},
        {"nothing but the fill", {kWhite, {}}},
        {"the first drawing again", {kWhite, {day, weekday, clock}}},
    };
    PanelContent content(kStrip, kWhite);
    QImage before = content.Image();
    content.TakeCopy();
    for (const Case& c : ticks) {
        Draw(content, c.tick);
        const QImage drawn = content.Image();
        ASSERT_TRUE(drawn == Afresh(c.tick)) << c.what;
        EXPECT_TRUE(DifferOnlyInside(before, drawn, content.TakeCopy())) << c.what;
        before = drawn;
    }
}

// After a change that no fill and texts describe, texts are drawn on what it left, and the
// next fill starts afresh.
TEST_F(PanelContentTest, AChangeOfItsOwnIsKeptUntilTheNextFill) {
    const Tick tick{kWhite, {Text("Arial", 53, "09:07:03", {20, 170}, 255)}};
    PanelContent content(kStrip, kWhite);
    Draw(content, tick);
    content.Image();
    QImage& image = content.ImageToChange();
    image.fill(Qt::green);
    content.Changed(image.rect());
    content.Write(tick.texts.front());
    QImage expected(kStrip, QImage::Format_RGB32);
    expected.fill(Qt::green);
    PanelContent onGreen(kStrip, kWhite);
    onGreen.ImageToChange().fill(Qt::green);
    onGreen.Write(tick.texts.front());
    EXPECT_TRUE(content.Image() == onGreen.Image());
    EXPECT_FALSE(content.Image() == expected);  // the text was drawn on the green
    Draw(content, tick);
    EXPECT_TRUE(content.Image() == Afresh(tick));
}

}  // namespace
}  // namespace morvane
