#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/backend/recent_hashes.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/glyph_pens.h"
#include "runtime/ui.h"

namespace morvane {

// One text written on a panel: everything that decides its pixels but what lies under it.
struct TextWrite {
    PanelFont font;
    std::string text;
    QPoint cell;  // the top-left corner of the text's cell, where GDI puts it
    Colour colour;
    bool operator==(const TextWrite&) const = default;
};

// Where a text's outlines cover an image's pixels, in runs along the rows: solid ones, and
// the antialiased edges, whose pixels' coverages (1 to 254) follow each other in edges.
struct Coverage {
    struct Run {
        std::uint16_t x, y, length;
        bool solid;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> edges;
};

// Writes texts into a panel's image in its colour with nothing filled behind them, exactly as
// they are drawn afresh, and keeps what the writes produced: the card writes the same texts
// every second, and a text written again is then a copy instead of shaping and scan
// conversion. Two kinds, by how Qt draws a text:
//  - above 64 pixels Qt fills the outlines of the glyphs. Their coverage is kept, and blended
//    with the colour as Qt's fill blends it, on whatever lies under the text.
//  - smaller text comes from Qt's glyph cache and is blended in ways that depend on the font
//    and the desktop (gamma for CFF fonts, subpixel colour). For it, the pixels under the
//    text and the result are kept, and the result is reused on exactly those pixels only.
// A key holds everything that decides the pixels, the image's size and device pixel ratio
// included. At most kKeptTexts texts and 512 KiB of their pixels are kept, the least
// recently written going first; a text is kept from its second write on, so that the clock,
// new every second, does not push the day's texts out. A text is remembered as written only as
// long as it could still be kept: one written again after more new texts than are kept would
// be laid out twice, kept, and gone before its next write.
//
// The clock's text is new every second, but its glyphs are not: a time of day (digits and
// colons) whose glyphs stand where they would alone (GlyphPens) and share no pixel is written glyph
// by glyph, each kept as a text of its own at its pen position. Qt draws a text glyph after glyph,
// each blended onto what the ones before left, so where no pixel lies under two glyphs, every
// pixel is what its one glyph makes of what lay there: the pixels of the whole text.
class TextCache {
  public:
    // Returns the part of the image that the write may have changed: every pixel that it
    // changed lies inside. A text drawn for the first time gives the whole image unless
    // `tightArea`: its own area takes a second layout of the text.
    QRect Write(QImage& image, const TextWrite& write, bool tightArea = true);

  private:
    struct Key {
        PanelFont font;
        std::string text;
        QPointF origin;                // the start of its baseline
        std::optional<Colour> colour;  // outline coverage is the same in every colour
        QSize imageSize;
        qreal devicePixelRatio;
        bool operator==(const Key&) const = default;
    };

    struct Entry {
        Key key;
        std::size_t hash = 0;
        QRect area = {};         // in the image's pixels
        Coverage coverage = {};  // outline text
        // Small text: what lay under it (one colour, or the pixels) and what it left there.
        std::optional<QRgb> underColour = {};
        QImage under = {};
        QImage result = {};
        std::uint64_t lastWrite = 0;

        std::size_t Bytes() const;
    };

    // Kept writes, the least recently written going first beyond the bounds.
    class Entries {
      public:
        Entries(std::size_t maxEntries, std::size_t maxBytes)
            : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
        Entry* Find(const Key& key, std::size_t hash);
        Entry& Keep(Entry entry, std::uint64_t write);

      private:
        std::size_t maxEntries_;
        std::size_t maxBytes_;
        std::vector<Entry> entries_;
        std::size_t bytes_ = 0;
    };

    static Key KeyOf(const QImage& image, const PanelFont& font, std::string text, QPointF origin,
                     Colour colour);
    static std::size_t HashOf(const Key& key);

    // The text from what texts_ kept of it, or drawn and kept there.
    QRect WriteKept(QImage& image, const Key& key, std::size_t hash, Entry* kept, Colour colour);
    // Glyph by glyph; nothing when the text cannot be written so.
    std::optional<QRect> WriteGlyphs(QImage& image, const TextWrite& write);
    static std::optional<Entry> GlyphEntry(const QImage& image, const Key& key, std::size_t hash,
                                           Colour colour);

    // The card's texts, and a month window's headings beside them.
    static constexpr std::size_t kKeptTexts = 48;
    Entries texts_{kKeptTexts, 512 * 1024};
    // The clock's glyphs at their places: three for the tens of hours, six for those of
    // minutes and seconds, ten for each last digit, and the colons.
    Entries glyphs_{64, 512 * 1024};
    GlyphPens pens_;
    std::uint64_t writes_ = 0;
    // Texts written once.
    RecentHashes<kKeptTexts> seen_;
};

}  // namespace morvane
