// Every clock text of a day, written through the text cache where the card writes it (its
// font and cell, red on its white strip, the last second's text taken back to the strip
// first), comes out exactly as QPainter::drawText draws it afresh: at one, one and a half and
// twice the resolution. One test for each hour and scale, so that they run side by side.

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdio>
#include <string>
#include <tuple>

#include "runtime/qt/colour.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/text_cache.h"
#include "runtime/qt/utf8.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

constexpr QSize kDayPanel(250, 240);
constexpr QPoint kClockCell(20, 170);
constexpr Colour kRed = 255;

QImage WhiteStrip(qreal scale) {
    QImage image((QSizeF(kDayPanel) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

std::string ClockText(int hour, int minute, int second) {
    char text[9];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

class ClockTextTest : public QtRuntimeTest,
                      public ::testing::WithParamInterface<std::tuple<qreal, int>> {};

TEST_P(ClockTextTest, EverySecondOfTheHourIsWhatDrawTextDraws) {
    const auto [scale, hour] = GetParam();
    const QImage strip = WhiteStrip(scale);
    const PanelFont font{"Arial", 53, 700, false, false, false};
    TextCache cache;
    QImage image = strip;
    QRect last;
    for (int minute = 0; minute < 60; ++minute) {
        for (int second = 0; second < 60; ++second) {
            const TextWrite write{font, ClockText(hour, minute, second), kClockCell, kRed};
            // The card's panel takes the last second's text back to the strip, then writes.
            QPainter(&image).fillRect(
                QRectF(QPointF(last.topLeft()) / scale, QSizeF(last.size()) / scale), Qt::white);
            ASSERT_TRUE(image == strip) << "the last text's area held all of it";
            last = cache.Write(image, write);
            QImage reference = strip;
            QPainter painter(&reference);
            painter.setFont(ToQFont(font));
            painter.setPen(ToQColor(kRed));
            painter.drawText(QPointF(kClockCell.x(), kClockCell.y() + CellAscent(font)),
                             ToQString(write.text));
            painter.end();
            ASSERT_TRUE(image == reference) << write.text << " at scale " << scale;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHour, ClockTextTest,
                         ::testing::Combine(::testing::Values(1.0, 1.5, 2.0),
                                            ::testing::Range(0, 24)));

}  // namespace
}  // namespace morvane
