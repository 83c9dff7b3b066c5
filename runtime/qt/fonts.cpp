#include "runtime/qt/fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/qt/card_faces.h"

namespace morvane {

PanelFont FontFromRecord(const FontRecord& record) {
    return {std::string(record.face), record.height,   record.weight, record.italic,
            record.underline,         record.strikeOut};
}

// The pixel size is worked out as Qt works it out from the point size, without loading the
// font: loading it would start fontconfig before the card first shows, for a font that the
// card never writes in.
PanelFont DefaultGuiFont() {
    const QFont font = QApplication::font();
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : qRound(font.pointSizeF() *
                                    QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0);
    return {font.family().toStdString(),
            pixels,
            font.weight(),
            font.italic(),
            font.underline(),
            font.strikeOut()};
}

int PointsToPixels(int points, int dotsPerInch) {
    return static_cast<int>(std::lround(points * static_cast<double>(dotsPerInch) / 72.0));
}

// Points are counted at the layouts' resolution; the panel's scale takes the height on to the
// screen, so that a card at twice the resolution has its texts exactly twice as high.
int PointsToPixels(int points) {
    return PointsToPixels(points, kLayoutDotsPerInch);
}

QFont ToQFont(const PanelFont& font) {
    QFont result;
    result.setFamilies(FamiliesFor(font));
    result.setPixelSize(std::max(1, font.height));
    // Windows weights and Qt's share the 100..900 scale; 0 is GDI's "don't care".
    result.setWeight(
        static_cast<QFont::Weight>(font.weight == 0 ? 400 : std::clamp(font.weight, 1, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

int CellAscent(const PanelFont& font) {
    if (const std::optional<int> ascent = CardFaceAscent(font)) {
        return *ascent;
    }
    return QFontMetrics(ToQFont(font)).ascent();
}

}  // namespace morvane
