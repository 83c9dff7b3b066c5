/*
 * Writes text to a panel through a cache of finished pixels, so that the same text on the same
 * plain ground becomes a copy of rows. TextCache::Write looks the write up by hash, gives it an
 * entry once its hash has come before, and compares the colour now under the text with the one the
 * stored rows were drawn on. On a match it copies the rows; otherwise GDI draws and the entry
 * takes the new result. The panel's DC must already hold the write's font and colour, because
 * drawing selects neither.
 */
#include "runtime/win32/text_cache.h"

#include <algorithm>
#include <cwchar>
#include <functional>

#include "runtime/win32/bitmap.h"

namespace morvane {
namespace {

unsigned renderingGeneration = 0;  // moves on when the system's text rendering may change

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// The cell belongs to the key because an entry's area is in panel coordinates: the same text one
// pixel further is another write.
bool SameWrite(const TextWrite& a, const TextWrite& b) {
    return a.text == b.text && a.cell.x == b.cell.x && a.cell.y == b.cell.y &&
           a.colour == b.colour && SameFont(a.font, b.font);
}

void Combine(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9E3779B9u + (hash << 6) + (hash >> 2);
}

// Covers only part of what SameFont compares, so writes differing only in italics share a hash.
// Find tells them apart with SameWrite.
std::size_t HashOf(const TextWrite& write) {
    std::size_t hash = std::hash<std::wstring>()(write.text);
    for (const long value : {write.font.lfHeight, write.font.lfWeight, write.cell.x, write.cell.y,
                             static_cast<long>(write.colour)}) {
        Combine(hash, static_cast<std::size_t>(value));
    }
    Combine(hash, std::hash<std::wstring_view>()(std::wstring_view(
                      write.font.lfFaceName, wcsnlen(write.font.lfFaceName, LF_FACESIZE))));
    return hash;
}

void Draw(const PanelPixels& panel, const TextWrite& write) {
    TextOutW(panel.dc, write.cell.x, write.cell.y, write.text.data(),
             static_cast<int>(write.text.size()));
}

// The colour whose every channel lies as far from the text's as a channel can: a glyph's edge
// changes a pixel of it at least as much as one of any other colour.
COLORREF FarthestFrom(COLORREF colour) {
    // A channel of 100 gives 255, which is 155 away; one of 200 gives 0, which is 200 away.
    const auto opposite = [](BYTE channel) -> BYTE { return channel < 128 ? 255 : 0; };
    return RGB(opposite(GetRValue(colour)), opposite(GetGValue(colour)),
               opposite(GetBValue(colour)));
}

// Every pixel of the panel that the text may touch: those it changes on the farthest colour,
// drawn into a bitmap of the panel's size with the same font and the same DC settings.
RECT TouchedArea(const PanelPixels& panel, const TextWrite& write) {
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateTopDownBitmap(dc, panel.width, panel.height, &bits);
    // Starts inside out, so that the first touched pixel sets all four sides. If nothing is
    // touched, or no bitmap could be made, left stays at the width and the result is an empty
    // rectangle.
    RECT area{panel.width, panel.height, 0, 0};
    if (bitmap) {
        const HGDIOBJ originalBitmap = SelectObject(dc, bitmap);
        const HGDIOBJ originalFont = SelectObject(dc, GetCurrentObject(panel.dc, OBJ_FONT));
        PrepareTextDc(dc);
        SetTextColor(dc, write.colour);
        const COLORREF farthest = FarthestFrom(write.colour);
        const HBRUSH brush = CreateSolidBrush(farthest);
        const RECT whole{0, 0, panel.width, panel.height};
        FillRect(dc, &whole, brush);
        DeleteObject(brush);
        TextOutW(dc, write.cell.x, write.cell.y, write.text.data(),
                 static_cast<int>(write.text.size()));
        // GDI batches its calls; the pixels are complete only after the flush.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        const std::uint32_t background = PixelOfColour(farthest);
        for (int y = 0; y < panel.height; ++y) {
            for (int x = 0; x < panel.width; ++x) {
                if ((pixels[y * panel.width + x] & 0xFFFFFF) != background) {
                    // Right and bottom are exclusive: a lone pixel at (5, 7) gives {5, 7, 6, 8}.
                    area = {std::min<LONG>(area.left, x), std::min<LONG>(area.top, y),
                            std::max<LONG>(area.right, x + 1), std::max<LONG>(area.bottom, y + 1)};
                }
            }
        }
        // The bitmap has to leave the DC before DeleteObject, which fails on one still selected.
        SelectObject(dc, originalFont);
        SelectObject(dc, originalBitmap);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return area.left < area.right ? area : RECT{};
}

// The one colour of every pixel of the area, if it has one.
std::optional<std::uint32_t> UniformColour(const PanelPixels& panel, const RECT& area) {
    if (IsRectEmpty(&area)) {
        return std::nullopt;
    }
    GdiFlush();  // GDI may still be drawing into the bitmap
    const std::uint32_t colour = panel.bits[area.top * panel.width + area.left];
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = panel.bits + y * panel.width;
        if (std::any_of(row + area.left, row + area.right,
                        [colour](std::uint32_t pixel) { return pixel != colour; })) {
            return std::nullopt;
        }
    }
    return colour;
}

std::vector<std::uint32_t> RowsOf(const PanelPixels& panel, const RECT& area) {
    // The text drawn just before may still be in GDI's batch; unflushed, the rows could lack it.
    GdiFlush();
    std::vector<std::uint32_t> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = panel.bits + y * panel.width;
        rows.insert(rows.end(), row + area.left, row + area.right);
    }
    return rows;
}

void CopyRows(const PanelPixels& panel, const RECT& area, const std::vector<std::uint32_t>& rows) {
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        // The rows lie packed without gaps: for an area 10 wide with its top at 5, row 7 starts at
        // element 20.
        std::copy_n(rows.begin() + (y - area.top) * width, width,
                    panel.bits + y * panel.width + area.left);
    }
}

}  // namespace

void PrepareTextDc(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

// Empties nothing itself: the counter is shared, and each cache drops its entries at its own next
// Write.
void TextCache::ForgetAll() {
    ++renderingGeneration;
}

void TextCache::Write(const PanelPixels& panel, const TextWrite& write) {
    if (generation_ != renderingGeneration) {
        entries_.clear();
        seen_ = {};
        generation_ = renderingGeneration;
    }
    const std::size_t hash = HashOf(write);
    ++writes_;
    Entry* entry = Find(write, hash);
    if (entry == nullptr) {
        // Measuring the touched area fills and scans a bitmap of the whole panel, so text that
        // comes only once is just drawn.
        if (!seen_.SeenBefore(hash)) {
            Draw(panel, write);
            return;
        }
        entries_.push_back({.write = write, .hash = hash, .area = TouchedArea(panel, write)});
        entry = &entries_.back();
    }
    // Stamped before Evict runs, so that the entry in use is the newest and the last to be let go.
    entry->lastWrite = writes_;
    // Read before drawing, as the text itself would break up the plain ground. An empty area has
    // no colour, so such a write is drawn every time.
    const std::optional<std::uint32_t> under = UniformColour(panel, entry->area);
    if (under && under == entry->under) {
        CopyRows(panel, entry->area, entry->result);
        return;
    }
    // Drawn afresh, keeping what it left on pixels of one colour.
    Draw(panel, write);
    // Only the latest ground is kept: text alternating between two backgrounds is drawn each time.
    entry->under = under;
    // Over mixed pixels the smoothed glyph edges depend on what lay beneath, so no rows are kept.
    entry->result = under ? RowsOf(panel, entry->area) : std::vector<std::uint32_t>();
    Evict();
}

// The pointer leads into entries_ and holds only until an entry is added or erased, which is why
// Write evicts last.
TextCache::Entry* TextCache::Find(const TextWrite& write, std::size_t hash) {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
        return entry.hash == hash && SameWrite(entry.write, write);
    });
    return found == entries_.end() ? nullptr : &*found;
}

// Lets the least recently written go until the bounds hold again.
void TextCache::Evict() {
    const auto bytes = [this] {
        std::size_t total = 0;
        for (const Entry& entry : entries_) {
            total += entry.result.size() * sizeof(std::uint32_t);
        }
        return total;
    };
    // The byte bound never removes the last entry, so a single result larger than kBytes stays.
    while (entries_.size() > kEntries || (entries_.size() > 1 && bytes() > kBytes)) {
        entries_.erase(std::ranges::min_element(entries_, {}, &Entry::lastWrite));
    }
}

}  // namespace morvane
