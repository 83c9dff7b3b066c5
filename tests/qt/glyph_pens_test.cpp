// Where GlyphPens puts each glyph is where Qt's shaping of the whole text puts it, for the
// card's texts of digits and colons; texts with anything else are left to be shaped.

#include "runtime/qt/glyph_pens.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>
#include <string>

#include "runtime/qt/utf8.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

class GlyphPensTest : public QtRuntimeTest {};

QList<QPointF> ShapedPositions(const PanelFont& font, const QImage& image,
                               const std::string& text) {
    QTextLayout layout(ToQString(text), ToQFont(font), &image);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QPointF> positions;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        positions += run.positions();
    }
    return positions;
}

TEST_F(GlyphPensTest, EachGlyphStandsWhereShapingTheWholeTextPutsIt) {
    const PanelFont clock{"Arial", 53, 700, false, false, false};
    const struct {
        PanelFont font;
        std::string text;
    } cases[] = {
        {clock, "00:00:00"}, {clock, "23:59:59"},
        {clock, "11:11:11"}, {clock, "09:07:03"},
        {clock, "1:"},       {{"Arial", 20, 400, false, false, false}, "10:01"},
    };
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        QImage image(QSize(250, 240) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        GlyphPens pens;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(scale));
            const auto placed = pens.Place(c.font, image, c.text, QPointF(0, 0));
            ASSERT_TRUE(placed.has_value());
            const QList<QPointF> shaped = ShapedPositions(c.font, image, c.text);
            ASSERT_EQ(placed->size(), static_cast<std::size_t>(shaped.size()));
            for (std::size_t i = 0; i < placed->size(); ++i) {
                // The layout's baseline lies at its ascent; only the pens' advance matters.
                EXPECT_EQ((*placed)[i].origin.x(), shaped[static_cast<qsizetype>(i)].x()) << i;
            }
        }
    }
}

TEST_F(GlyphPensTest, OtherTextsAreLeftToBeShaped) {
    const PanelFont clock{"Arial", 53, 700, false, false, false};
    QImage image(250, 240, QImage::Format_RGB32);
    GlyphPens pens;
    for (const std::string text : {"", "12a", "12 34", "2024年", "-1", "１２"}) {
        EXPECT_FALSE(pens.Place(clock, image, text, QPointF(20, 170)).has_value()) << text;
    }
}

}  // namespace
}  // namespace morvane
