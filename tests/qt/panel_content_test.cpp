// A panel's content drawn from what changed since its last drawing is, pixel for pixel, what
// drawing it afresh gives, and every changed pixel lies where it says it changed.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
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

QImage Afresh(const Tick& tick, qreal scale = 1) {
    PanelContent fresh(kStrip, kWhite, scale);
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

// The first and the last row that hold a pixel of the colour.
std::pair<int, int> RowsOf(const QImage& image, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The share of the image's 2 × 2 blocks whose four pixels are not all the same.
double ShareOfMixedBlocks(const QImage& image) {
    int mixed = 0;
    int blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                     image.pixel(x + 1, y + 1) != corner;
            ++blocks;
        }
    }
    return static_cast<double>(mixed) / blocks;
}

class PanelContentTest : public QtRuntimeTest {};
class PanelContentAtScale : public PanelContentTest, public testing::WithParamInterface<qreal> {};

INSTANTIATE_TEST_SUITE_P(Scales, PanelContentAtScale, testing::Values(1.0, 1.5, 2.0));

TEST_P(PanelContentAtScale, DrawingWhatChangedGivesWhatDrawingAfreshGives) {
    const qreal scale = GetParam();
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
    PanelContent content(kStrip, kWhite, scale);
    QImage before = content.Image();
    content.TakeCopy();
    for (const Case& c : ticks) {
        Draw(content, c.tick);
        const QImage drawn = content.Image();
        ASSERT_TRUE(drawn == Afresh(c.tick, scale)) << c.what;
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

// At twice the resolution the text is drawn there, not drawn at one and doubled: its rows are
// twice those of the text at one, and its edges have the detail of the finer pixels. Edges
// twice as long in pixels over four times as many 2 × 2 blocks make about half the share of
// blocks that are not of one colour; a doubled image has none.
TEST_F(PanelContentTest, AtTwiceTheResolutionTextHasTwiceTheDetail) {
    const Tick tick{kWhite, {Text("Arial Narrow", 160, "18", {20, 0}, kBlack)}};
    const QImage once = Afresh(tick);
    const QImage twice = Afresh(tick, 2);
    ASSERT_EQ(twice.size(), kStrip * 2);
    const auto [top, bottom] = RowsOf(once, qRgb(0, 0, 0));
    const auto [topTwice, bottomTwice] = RowsOf(twice, qRgb(0, 0, 0));
    ASSERT_GE(top, 0);
    EXPECT_NEAR(topTwice, 2 * top, 2);
    EXPECT_NEAR(bottomTwice, 2 * bottom + 1, 2);
    EXPECT_GT(ShareOfMixedBlocks(twice), 0.25 * ShareOfMixedBlocks(once));
}

// A panel that moves to a screen of another resolution shows what it showed, drawn there; what
// a copy brought is gone until the next copy, and its fill shows meanwhile.
TEST_F(PanelContentTest, ANewResolutionDrawsTheFillAndTextsAgainThere) {
    const Tick tick{kGrey, {Text("Arial", 53, "09:07:03", {20, 170}, 255)}};
    PanelContent content(kStrip, kWhite);
    Draw(content, tick);
    content.Image();
    content.SetScale(2);
    EXPECT_TRUE(content.Image() == Afresh(tick, 2));
    EXPECT_EQ(content.TakeCopy(), content.Image().rect());

    content.ImageToChange().fill(Qt::green);
    content.SetScale(1);
    EXPECT_TRUE(content.Image() == Afresh({kGrey, {}}));
    Draw(content, tick);
    EXPECT_TRUE(content.Image() == Afresh(tick));
}

}  // namespace
}  // namespace morvane
