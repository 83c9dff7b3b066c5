// Texts written through the cache come out exactly as QPainter::drawText draws them afresh:
// on every kind of background, in every colour, at one, one and a half and twice the
// resolution, the first time, again, and after what lay under them has changed.

#include <gtest/gtest.h>

#include <QPainter>
#include <string>

#include "runtime/qt/colour.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/text_cache.h"
#include "runtime/qt/utf8.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

constexpr QSize kPanel(250, 240);

// What lies under the text before it is written.
enum class Under { Black, DarkRed, Gradient, EarlierText };

QImage Background(Under under, qreal scale = 1) {
    QImage image(kPanel * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    switch (under) {
        case Under::Black:
            image.fill(Qt::black);
            break;
        case Under::DarkRed:
            image.fill(QColor(128, 0, 0));
            break;
        case Under::Gradient:
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xFF));
                }
            }
            break;
        case Under::EarlierText: {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(ToQFont({"黑体", 90, 700, false, false, false}));
            painter.setPen(QColor(0, 90, 200));
            painter.drawText(QPoint(0, 150), ToQString("日日日"));
            break;
        }
    }
    return image;
}

// The reference: the text drawn straight onto the image, with the top of its cell at the cell
// point, as a panel writes it.
QImage DrawnAfresh(QImage image, const TextWrite& write) {
    QPainter painter(&image);
    painter.setFont(ToQFont(write.font));
    painter.setPen(ToQColor(write.colour));
    painter.drawText(QPointF(write.cell.x(), write.cell.y() + CellAscent(write.font)),
                     ToQString(write.text));
    return image;
}

class TextCacheTest : public QtRuntimeTest {};

TEST_F(TextCacheTest, CachedTextIsExactlyWhatDrawTextDraws) {
    struct Case {
        std::string_view face;
        int height;
        std::string_view text;
        QPoint cell;
    };
    // From the glyph cache: the card's small texts, CFF and TrueType. From outlines: the day
    // number, 黑体 at a size above the glyph cache, and text running off the panel.
    const Case cases[] = {
        {"黑体", 37, "2024年   5月", {10, 0}},
        {"黑体", 21, "甲辰(龙)年一月初一", {15, 0}},
        {"宋体", 40, "星", {180, 35}},
        {"Arial", 53, "09:07:03", {20, 170}},
        {"Arial", 37, "日本", {3, 80}},
        {"Arial Narrow", 160, "05", {20, 0}},
        {"Arial Narrow", 160, "31", {170, 120}},
        {"黑体", 80, "年月", {-30, -20}},
        {"Liberation Serif", 70, "Qt", {100, 50}},
    };
    const Colour colours[] = {kWhite, 255, 0x5A1EC8, kBlack};
    const Under unders[] = {Under::Black, Under::DarkRed, Under::Gradient, Under::EarlierText};
    for (const Case& c : cases) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            TextCache cache;
            // Each colour on each background, twice over: kept texts are reused after other
            // texts and other backgrounds came between.
            for (int round = 0; round < 2; ++round) {
                for (const Colour colour : colours) {
                    for (const Under under : unders) {
                        const TextWrite write{
                            {std::string(c.face), c.height, 700, false, false, false},
                            std::string(c.text),
                            c.cell,
                            colour};
                        for (int again = 0; again < 3; ++again) {
                            QImage image = Background(under, scale);
                            cache.Write(image, write);
                            ASSERT_TRUE(image == DrawnAfresh(Background(under, scale), write))
                                << c.text << " at " << c.height << " px, scale " << scale
                                << ", in colour " << colour << " on background "
                                << static_cast<int>(under) << ", write " << again + 1
                                << " of round " << round + 1;
                        }
                    }
                }
            }
        }
    }
}

// Underlined, struck out, italic or regular: whatever is not the card's own style is drawn
// as it comes or kept as it was drawn, never blended from outlines without its lines.
TEST_F(TextCacheTest, OtherStylesAreDrawnAsDrawTextDrawsThem) {
    struct Case {
        PanelFont font;
        std::string_view text;
    };
    const Case cases[] = {
        {{"Arial", 100, 700, false, true, false}, "12"},
        {{"Arial", 100, 700, false, false, true}, "12"},
        {{"Arial", 100, 700, true, false, false}, "12"},
        {{"黑体", 30, 400, false, false, false}, "年月"},
        {{"Arial", 20, 400, false, true, true}, "09:07"},
    };
    for (const Case& c : cases) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            TextCache cache;
            for (int again = 0; again < 3; ++again) {
                const TextWrite write{c.font, std::string(c.text), {12, 30}, 0x336699};
                QImage image = Background(Under::Gradient, scale);
                cache.Write(image, write);
                ASSERT_TRUE(image == DrawnAfresh(Background(Under::Gradient, scale), write))
                    << c.text << " at scale " << scale << ", write " << again + 1;
            }
        }
    }
}

}  // namespace
}  // namespace morvane
