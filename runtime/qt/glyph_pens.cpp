#include "runtime/qt/glyph_pens.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

namespace morvane {
namespace {

struct Shaped {
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

// The text's glyphs and their positions as Qt shapes it for drawing on the image: one run of
// glyphs, or none for text that falls back to other fonts.
std::optional<Shaped> Shape(const QFont& font, const QImage& image, const QString& text) {
    QTextLayout layout(text, font, &image);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) {
        return std::nullopt;
    }
    return Shaped{runs.front().glyphIndexes(), runs.front().positions()};
}

}  // namespace

// Each character alone, and every pair of them side by side in one text: each glyph there
// must be its character's glyph alone, advanced by the glyph before it as that one advances
// alone, which leaves no room for kerning, ligatures or alternates chosen by a neighbour.
const GlyphPens::Measured& GlyphPens::MeasuredFor(const PanelFont& font, const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    for (const Measured& known : measured_) {
        if (known.font == font && known.devicePixelRatio == ratio) {
            return known;
        }
    }
    Measured measured{font, ratio};
    const QFont qfont = ToQFont(font);
    const QFontMetricsF metrics(qfont, &image);
    std::array<quint32, kCharacters.size()> glyphs{};
    QString pairs;
    bool independent = true;
    for (std::size_t i = 0; i < kCharacters.size() && independent; ++i) {
        const QString character(QChar(kCharacters[i]));
        const auto alone = Shape(qfont, image, character);
        independent = alone && alone->glyphs.size() == 1;
        if (!independent) {
            break;
        }
        glyphs[i] = alone->glyphs.front();
        measured.advances[i] = metrics.horizontalAdvance(character);
        for (const char second : kCharacters) {
            pairs += character + QChar(second);
        }
    }
    const auto together = independent ? Shape(qfont, image, pairs) : std::nullopt;
    independent = together && together->glyphs.size() == pairs.size();
    for (qsizetype k = 0; independent && k < pairs.size(); ++k) {
        const std::size_t i = kCharacters.find(char(pairs[k].unicode()));
        independent =
            together->glyphs[k] == glyphs[i] &&
            (k == 0 ||
             together->positions[k] - together->positions[k - 1] ==
                 QPointF(measured.advances[kCharacters.find(char(pairs[k - 1].unicode()))], 0));
    }
    measured.independent = independent;
    measured_.push_back(measured);
    return measured_.back();
}

std::optional<std::vector<GlyphPens::Glyph>> GlyphPens::Place(const PanelFont& font,
                                                              const QImage& image,
                                                              std::string_view text,
                                                              QPointF origin) {
    if (text.empty() || text.find_first_not_of(kCharacters) != std::string_view::npos) {
        return std::nullopt;
    }
    const Measured& measured = MeasuredFor(font, image);
    if (!measured.independent) {
        return std::nullopt;
    }
    std::vector<Glyph> placed;
    placed.reserve(text.size());
    for (const char character : text) {
        const std::size_t i = kCharacters.find(character);
        placed.push_back({origin});
        origin.rx() += measured.advances[i];
    }
    return placed;
}

}  // namespace morvane
