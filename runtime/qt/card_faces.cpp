#include "runtime/qt/card_faces.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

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

// A character the card never writes comes from the installed family.
QStringList FamiliesFor(const PanelFont& font) {
    const CardFace* cardFace = CardFaceFor(font.face);
    if (cardFace == nullptr) {
        return {ToQString(font.face)};
    }
    if (CardFontDraws(font) && !CardFamily(*cardFace).isEmpty()) {
        return {CardFamily(*cardFace), ToQString(cardFace->debianFamily)};
    }
    return {ToQString(cardFace->debianFamily)};
}

std::optional<int> CardFaceAscent(const PanelFont& font) {
    if (const CardFace* cardFace = CardFaceFor(font.face)) {
        return static_cast<int>(std::lround(std::max(1, font.height) * cardFace->ascentEm));
    }
    return std::nullopt;
}

}  // namespace morvane
