#include "runtime/qt/fonts.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "runtime/backend/card_faces.h"
#include "runtime/qt/utf8.h"

namespace morvane {
namespace {

// GDI matches face names without regard to ASCII case.
bool SameFace(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

const CardFace* CardFaceFor(std::string_view face) {
    const auto found = std::ranges::find_if(
        kCardFaces, [&](const CardFace& entry) { return SameFace(entry.windowsFace, face); });
    return found == kCardFaces.end() ? nullptr : &*found;
}

// The family under which Qt knows a card face, registered on first use; empty when Qt
// refused it.
const QString& CardFamily(const CardFace& cardFace) {
    static const std::array<QString, kCardFaces.size()> families = [] {
        std::array<QString, kCardFaces.size()> registered;
        for (std::size_t index = 0; index < kCardFaces.size(); ++index) {
            const std::span<const unsigned char> bytes = kCardFaces[index].bytes();
            const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
            registered[index] = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return registered;
    }();
    return families[static_cast<std::size_t>(&cardFace - kCardFaces.data())];
}

// The card fonts hold the bold upright style only; any other style comes from the installed
// family, as it would without them. Qt picks a bold style for weights from 600.
bool CardFontDraws(const PanelFont& font) {
    return font.weight >= 600 && !font.italic;
}

}  // namespace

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
    const CardFace* cardFace = CardFaceFor(font.face);
    if (cardFace == nullptr) {
        result.setFamily(ToQString(font.face));
    } else if (CardFontDraws(font) && !CardFamily(*cardFace).isEmpty()) {
        // A character the card never writes comes from the installed family.
        result.setFamilies({CardFamily(*cardFace), ToQString(cardFace->debianFamily)});
    } else {
        result.setFamily(ToQString(cardFace->debianFamily));
    }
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
    if (const CardFace* cardFace = CardFaceFor(font.face)) {
        return static_cast<int>(std::lround(std::max(1, font.height) * cardFace->ascentEm));
    }
    return QFontMetrics(ToQFont(font)).ascent();
}

}  // namespace morvane
