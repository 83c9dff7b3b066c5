#include "runtime/qt/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "runtime/qt/utf8.h"

namespace morvane {
namespace {

struct FaceSubstitute {
    std::string_view windowsFace;
    std::string_view family;
    // Cell top to baseline, in ems. SimHei's and SimSun's cells are exactly their em square,
    // and Noto CJK's em square rises 0.88 em above its baseline: so the ideographs land where
    // GDI puts them. Liberation has Arial's metrics (ascent 1854 of 2048 units).
    double ascentEm;
};

constexpr std::array kSubstitutes = {
    FaceSubstitute{"黑体", "Noto Sans CJK SC", 0.88},
    FaceSubstitute{"宋体", "Noto Serif CJK SC", 0.88},
    FaceSubstitute{"Arial", "Liberation Sans", 1854.0 / 2048.0},
    FaceSubstitute{"Arial Narrow", "Liberation Sans Narrow", 1854.0 / 2048.0},
};

// GDI matches face names without regard to ASCII case.
bool SameFace(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<FaceSubstitute> SubstituteFor(std::string_view face) {
    const auto found = std::ranges::find_if(kSubstitutes, [&](const FaceSubstitute& entry) {
        return SameFace(entry.windowsFace, face);
    });
    if (found == kSubstitutes.end()) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace

PanelFont FontFromRecord(const FontRecord& record) {
    return {std::string(record.face), record.height,   record.weight, record.italic,
            record.underline,         record.strikeOut};
}

PanelFont DefaultGuiFont() {
    const QFont font = QApplication::font();
    return {font.family().toStdString(),
            QFontInfo(font).pixelSize(),
            font.weight(),
            font.italic(),
            font.underline(),
            font.strikeOut()};
}

int PointsToPixels(int points, int dotsPerInch) {
    return static_cast<int>(std::lround(points * static_cast<double>(dotsPerInch) / 72.0));
}

int PointsToPixels(int points) {
    const int dotsPerInch =
        static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    return PointsToPixels(points, dotsPerInch);
}

std::string_view InstalledFamily(std::string_view face) {
    const auto substitute = SubstituteFor(face);
    return substitute ? substitute->family : face;
}

QFont ToQFont(const PanelFont& font) {
    const std::string_view family = InstalledFamily(font.face);
    QFont result(ToQString(family));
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
    if (const auto substitute = SubstituteFor(font.face)) {
        return static_cast<int>(std::lround(std::max(1, font.height) * substitute->ascentEm));
    }
    return QFontMetrics(ToQFont(font)).ascent();
}

}  // namespace morvane
