#include "runtime/qt/text_cache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "runtime/qt/colour.h"
#include "runtime/qt/utf8.h"

namespace morvane {
namespace {

// Qt draws text through its glyph cache up to 64 pixels and fills the outlines above that.
// Decorations are lines that the outline fill does not draw: such text goes the other way.
constexpr qreal kLargestCachedGlyph = 64;

bool FromOutlines(const PanelFont& font, qreal devicePixelRatio) {
    return font.height * devicePixelRatio > kLargestCachedGlyph && !font.underline &&
           !font.strikeOut;
}

// Folds a value into a hash with SplitMix64's finaliser, which loses nothing of either: the
// clock's texts, new every second, must not pass for ones seen a moment ago.
void Combine(std::size_t& hash, std::size_t value) {
    std::uint64_t mixed = (hash ^ value) + 0x9E3779B97F4A7C15ULL;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    hash = static_cast<std::size_t>(mixed ^ (mixed >> 31));
}

QPointF Baseline(const TextWrite& write) {
    // Qt places text by its baseline, GDI by the top of the cell.
    return QPointF(write.cell.x(), write.cell.y() + CellAscent(write.font));
}

// A rectangle of the painter's coordinates as the image's pixels that it touches.
QRect InPixels(const QRectF& rect, const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect() & image.rect();
}

void DrawDirectly(QImage& image, const PanelFont& font, const std::string& text, QPointF origin,
                  Colour colour) {
    QPainter painter(&image);
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(colour));
    // The painter's background mode is transparent: nothing is filled behind the glyphs.
    painter.drawText(origin, ToQString(text));
}

// Every pixel that a text may touch: its glyphs' bounds (which Qt promises cover every pixel
// the text covers), the cell where underlines and strike-outs run, and a margin for
// antialiasing and the subpixel filter.
QRect DrawnArea(const QImage& image, const PanelFont& font, const std::string& utf8,
                QPointF origin) {
    const QFontMetricsF metrics(ToQFont(font));
    const QString text = ToQString(utf8);
    QRectF drawn = metrics.boundingRect(text);
    if (font.underline || font.strikeOut) {
        drawn |= QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    }
    return InPixels(drawn.translated(origin).adjusted(-2, -2, 2, 2), image);
}

// The text's outlines filled white on black, as Qt fills them for text of this size, read
// back as the coverage of each pixel.
Coverage CoverageOf(const QImage& image, const PanelFont& font, const std::string& text,
                    QPointF origin, QRect& area) {
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    outlines.addText(origin, ToQFont(font), ToQString(text));
    area = InPixels(outlines.boundingRect().adjusted(-1, -1, 1, 1), image);
    Coverage coverage;
    if (area.isEmpty()) {
        return coverage;
    }
    QImage mask(area.size(), QImage::Format_RGB32);
    mask.setDevicePixelRatio(image.devicePixelRatio());
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-QPointF(area.topLeft()) / image.devicePixelRatio());
    painter.fillPath(outlines, Qt::white);
    painter.end();
    const auto alphaAt = [&](int x, int y) {
        return qRed(reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x]);
    };
    // Uncovered, an edge, or solid.
    const auto kind = [](int alpha) { return alpha == 0 ? 0 : alpha == 255 ? 2 : 1; };
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width();) {
            const int alpha = alphaAt(x, y);
            int end = x + 1;
            while (end < area.width() && kind(alphaAt(end, y)) == kind(alpha)) {
                ++end;
            }
            if (alpha != 0) {
                coverage.runs.push_back({static_cast<std::uint16_t>(area.left() + x),
                                         static_cast<std::uint16_t>(area.top() + y),
                                         static_cast<std::uint16_t>(end - x), alpha == 255});
            }
            if (alpha != 0 && alpha != 255) {
                for (int edge = x; edge < end; ++edge) {
                    coverage.edges.push_back(static_cast<std::uint8_t>(alphaAt(edge, y)));
                }
            }
            x = end;
        }
    }
    return coverage;
}

// Each byte of a pixel times alpha / 255, rounded as Qt's drawing code does it.
QRgb ByteMul(QRgb pixel, std::uint32_t alpha) {
    std::uint32_t redBlue = (pixel & 0xFF00FF) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    std::uint32_t alphaGreen = ((pixel >> 8) & 0xFF00FF) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// The colour laid over the covered pixels, in the arithmetic of Qt's solid fill: colour *
// coverage + pixel * (1 - coverage), each product rounded by itself.
void Blend(QImage& image, const Coverage& coverage, Colour colour) {
    const QRgb ink = ToQColor(colour).rgb();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const std::uint8_t* alphas = coverage.edges.data();
    for (const Coverage::Run& run : coverage.runs) {
        auto* pixels = reinterpret_cast<QRgb*>(bits + run.y * stride) + run.x;
        if (run.solid) {
            std::fill_n(pixels, run.length, ink);
            continue;
        }
        for (int x = 0; x < run.length; ++x, ++alphas) {
            pixels[x] = ByteMul(ink, *alphas) + ByteMul(pixels[x], 255 - *alphas);
        }
    }
}

// The one colour of every pixel of the area, if it has one: its first row is that colour
// throughout, and every other row is the same as the first.
std::optional<QRgb> UniformColour(const QImage& image, const QRect& area) {
    if (area.isEmpty()) {
        return std::nullopt;
    }
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    const auto* first = reinterpret_cast<const QRgb*>(bits + area.top() * stride) + area.left();
    if (std::count(first, first + area.width(), first[0]) != area.width()) {
        return std::nullopt;
    }
    const auto rowBytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top() + 1; y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits + y * stride) + area.left();
        if (std::memcmp(row, first, rowBytes) != 0) {
            return std::nullopt;
        }
    }
    return first[0];
}

bool SameRows(const QImage& image, const QRect& area, const QImage& pixels) {
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowBytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits + (area.top() + y) * stride);
        if (std::memcmp(row + area.left(), pixels.constScanLine(y), rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

void CopyRows(QImage& image, const QRect& area, const QImage& pixels) {
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowBytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + (area.top() + y) * stride);
        std::memcpy(row + area.left(), pixels.constScanLine(y), rowBytes);
    }
}

// The smallest rectangle that holds every pixel of the image that is not `colour`.
QRect ChangedArea(const QImage& image, QRgb colour) {
    QRect changed;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* first =
            std::find_if(row, row + image.width(), [&](QRgb pixel) { return pixel != colour; });
        if (first == row + image.width()) {
            continue;
        }
        const auto last = std::find_if(std::make_reverse_iterator(row + image.width()),
                                       std::make_reverse_iterator(row),
                                       [&](QRgb pixel) { return pixel != colour; });
        changed |= QRect(QPoint(int(first - row), y), QPoint(int(last.base() - row) - 1, y));
    }
    return changed;
}

}  // namespace

std::size_t TextCache::Entry::Bytes() const {
    return coverage.runs.size() * sizeof(Coverage::Run) + coverage.edges.size() +
           static_cast<std::size_t>(under.sizeInBytes()) +
           static_cast<std::size_t>(result.sizeInBytes());
}

TextCache::Key TextCache::KeyOf(const QImage& image, const PanelFont& font, std::string text,
                                QPointF origin, Colour colour) {
    const bool fromOutlines = FromOutlines(font, image.devicePixelRatio());
    return {font,         std::move(text),
            origin,       fromOutlines ? std::nullopt : std::optional<Colour>(colour),
            image.size(), image.devicePixelRatio()};
}

std::size_t TextCache::HashOf(const Key& key) {
    std::size_t hash = std::hash<std::string>()(key.font.face);
    for (const std::size_t value :
         {std::hash<std::string>()(key.text), std::size_t(key.font.height),
          std::size_t(key.font.weight),
          std::size_t(key.font.italic | key.font.underline << 1 | key.font.strikeOut << 2),
          std::hash<qreal>()(key.origin.x()), std::hash<qreal>()(key.origin.y()),
          std::size_t(key.colour.value_or(-1)), std::size_t(key.imageSize.width()),
          std::size_t(key.imageSize.height()), std::hash<qreal>()(key.devicePixelRatio)}) {
        Combine(hash, value);
    }
    return hash;
}

QRect TextCache::Write(QImage& image, const TextWrite& write, bool tightArea) {
    if (write.text.empty()) {
        return {};
    }
    if (image.format() != QImage::Format_RGB32) {
        DrawDirectly(image, write.font, write.text, Baseline(write), write.colour);
        return image.rect();
    }
    ++writes_;
    if (const auto area = WriteGlyphs(image, write)) {
        return *area;
    }
    const Key key = KeyOf(image, write.font, write.text, Baseline(write), write.colour);
    const std::size_t hash = HashOf(key);
    Entry* kept = texts_.Find(key, hash);
    if (kept == nullptr && !seen_.SeenBefore(hash)) {
        DrawDirectly(image, write.font, write.text, key.origin, write.colour);
        return tightArea ? DrawnArea(image, write.font, write.text, key.origin) : image.rect();
    }
    return WriteKept(image, key, hash, kept, write.colour);
}

std::optional<QRect> TextCache::WriteGlyphs(QImage& image, const TextWrite& write) {
    // Only a time of day changes every second; other numbers, such as a month page's days,
    // are the same texts at many more places than glyphs_ keeps, and are kept whole.
    if (write.font.underline || write.font.strikeOut || write.text.find(':') == std::string::npos) {
        return std::nullopt;
    }
    const auto glyphs = pens_.Place(write.font, image, write.text, Baseline(write));
    if (!glyphs) {
        return std::nullopt;
    }
    std::vector<std::pair<Key, std::size_t>> keys;
    for (std::size_t i = 0; i < glyphs->size(); ++i) {
        Key key =
            KeyOf(image, write.font, write.text.substr(i, 1), (*glyphs)[i].origin, write.colour);
        const std::size_t hash = HashOf(key);
        if (glyphs_.Find(key, hash) == nullptr) {
            auto entry = GlyphEntry(image, key, hash, write.colour);
            if (!entry) {
                return std::nullopt;
            }
            glyphs_.Keep(std::move(*entry), writes_);
        }
        keys.emplace_back(std::move(key), hash);
    }
    // Every glyph is kept now; none is looked up again until they are all written.
    std::vector<Entry*> kept;
    for (const auto& [key, hash] : keys) {
        Entry* entry = glyphs_.Find(key, hash);
        if (entry == nullptr ||
            (entry->underColour && UniformColour(image, entry->area) != entry->underColour)) {
            return std::nullopt;
        }
        for (const Entry* before : kept) {
            if (before->area.intersects(entry->area)) {
                return std::nullopt;
            }
        }
        kept.push_back(entry);
    }
    QRect written;
    for (Entry* entry : kept) {
        entry->lastWrite = writes_;
        if (entry->underColour) {
            CopyRows(image, entry->area, entry->result);
        } else {
            Blend(image, entry->coverage, write.colour);
        }
        written |= entry->area;
    }
    return written;
}

// A glyph alone at its pen position. From outlines, its coverage, which is where it reaches.
// From the glyph cache, the pixels it reaches, found by drawing it white on black and black
// on white, and what it makes of the one colour that lies there; nothing when more than one
// colour lies there.
std::optional<TextCache::Entry> TextCache::GlyphEntry(const QImage& image, const Key& key,
                                                      std::size_t hash, Colour colour) {
    Entry entry{.key = key, .hash = hash};
    if (!key.colour) {
        entry.coverage = CoverageOf(image, key.font, key.text, key.origin, entry.area);
        return entry;
    }
    QImage probe(image.size(), QImage::Format_RGB32);
    probe.setDevicePixelRatio(image.devicePixelRatio());
    for (const auto& [under, ink] : {std::pair{Qt::black, kWhite}, std::pair{Qt::white, kBlack}}) {
        probe.fill(under);
        DrawDirectly(probe, key.font, key.text, key.origin, ink);
        entry.area |= ChangedArea(probe, QColor(under).rgb());
    }
    entry.underColour = UniformColour(image, entry.area);
    if (!entry.underColour) {
        return std::nullopt;
    }
    probe.fill(*entry.underColour);
    DrawDirectly(probe, key.font, key.text, key.origin, colour);
    entry.result = probe.copy(entry.area);
    return entry;
}

QRect TextCache::WriteKept(QImage& image, const Key& key, std::size_t hash, Entry* kept,
                           Colour colour) {
    if (!key.colour) {
        if (kept == nullptr) {
            Entry entry{.key = key, .hash = hash};
            entry.coverage = CoverageOf(image, key.font, key.text, key.origin, entry.area);
            kept = &texts_.Keep(std::move(entry), writes_);
        }
        kept->lastWrite = writes_;
        Blend(image, kept->coverage, colour);
        return kept->area;
    }
    if (kept != nullptr) {
        kept->lastWrite = writes_;
        const bool sameUnder = kept->underColour
                                   ? UniformColour(image, kept->area) == kept->underColour
                                   : SameRows(image, kept->area, kept->under);
        if (sameUnder) {
            CopyRows(image, kept->area, kept->result);
            return kept->area;
        }
    }
    // Drawn afresh, keeping what lay under the text and what it left there.
    Entry entry{.key = key, .hash = hash, .area = DrawnArea(image, key.font, key.text, key.origin)};
    entry.underColour = UniformColour(image, entry.area);
    if (!entry.underColour) {
        entry.under = image.copy(entry.area);
    }
    DrawDirectly(image, key.font, key.text, key.origin, colour);
    entry.result = image.copy(entry.area);
    return texts_.Keep(std::move(entry), writes_).area;
}

TextCache::Entry* TextCache::Entries::Find(const Key& key, std::size_t hash) {
    const auto found = std::ranges::find_if(
        entries_, [&](const Entry& entry) { return entry.hash == hash && entry.key == key; });
    return found == entries_.end() ? nullptr : &*found;
}

// Replaces what was kept for the same key, then lets the least recently written go until
// the bounds hold again, but never the entry just kept.
TextCache::Entry& TextCache::Entries::Keep(Entry entry, std::uint64_t write) {
    entry.lastWrite = write;
    const Key key = entry.key;
    const std::size_t hash = entry.hash;
    if (Entry* old = Find(key, hash)) {
        bytes_ -= old->Bytes();
        *old = std::move(entry);
        bytes_ += old->Bytes();
    } else {
        bytes_ += entry.Bytes();
        entries_.push_back(std::move(entry));
    }
    while (entries_.size() > maxEntries_ || (bytes_ > maxBytes_ && entries_.size() > 1)) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const bool kept = it->hash == hash && it->key == key;
            if (!kept && (oldest == entries_.end() || it->lastWrite < oldest->lastWrite)) {
                oldest = it;
            }
        }
        bytes_ -= oldest->Bytes();
        entries_.erase(oldest);
    }
    return *Find(key, hash);
}

}  // namespace morvane
