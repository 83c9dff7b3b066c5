#pragma once

#include <QImage>
#include <QPointF>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/qt/fonts.h"

namespace morvane {

// Where Qt's shaping puts each glyph of a text of digits and colons (the card's clock), when
// that can be told without shaping the text: in a font whose glyphs for these characters are
// the same, and advance the same, whatever character stands beside them, each glyph stands
// at the pen position that the advances before it give.
class GlyphPens {
  public:
    static constexpr std::string_view kCharacters = "0123456789:";

    struct Glyph {
        QPointF origin;  // its pen position on the baseline, in layout pixels
    };

    // The glyphs of `text` with its baseline starting at `origin`, for drawing on `image`; none
    // when the text has another character, or the font shapes these characters by their
    // neighbours.
    std::optional<std::vector<Glyph>> Place(const PanelFont& font, const QImage& image,
                                            std::string_view text, QPointF origin);

  private:
    struct Measured {
        PanelFont font;
        qreal devicePixelRatio;
        bool independent = false;
        std::array<qreal, kCharacters.size()> advances{};
    };

    const Measured& MeasuredFor(const PanelFont& font, const QImage& image);

    std::vector<Measured> measured_;
};

}  // namespace morvane
