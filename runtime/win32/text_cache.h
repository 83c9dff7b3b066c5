#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/backend/recent_hashes.h"

namespace morvane {

// A panel's bitmap as texts are written on it: its DC, set up by PrepareTextDc with the
// text's font and colour selected, and its pixels.
struct PanelPixels {
    HDC dc;
    std::uint32_t* bits;  // top-down rows of 0x00RRGGBB
    int width;
    int height;
};

// How every panel's DC draws text: nothing filled behind it, placed by the top-left corner of
// its cell.
void PrepareTextDc(HDC dc);

// One text written on a panel: everything that decides its pixels but what lies under it and
// the system's way of rendering text.
struct TextWrite {
    LOGFONTW font;
    std::wstring text;
    POINT cell;
    COLORREF colour;
};

// Writes texts on a panel exactly as TextOutW draws them afresh, and keeps what the writes
// produced: the card writes the same texts every second, and under Wine drawing them again
// is most of a repaint. A text that lands on pixels of one colour, the colour it was kept on,
// is then a copy of its pixels. Which pixels a text touches does not depend on what lies under
// it: it is found once, by drawing the text on the colour farthest from its own, where even
// the faintest edge of a glyph shows. A text is kept once it is written again within the next
// few new texts, as the card's daily texts are at every tick: the clock, new every second, or
// texts that come back only after days, would push them out. At most kEntries texts and
// kBytes of pixels are kept, the least recently written going first.
class TextCache {
  public:
    // The font of `write` is the one selected in the panel's DC.
    void Write(const PanelPixels& panel, const TextWrite& write);

    // The system's text rendering may have changed (font smoothing, contrast, installed fonts):
    // nothing kept before is used again, in any panel.
    static void ForgetAll();

  private:
    struct Entry {
        TextWrite write;
        std::size_t hash = 0;
        RECT area = {};                           // every pixel that the text may touch
        std::optional<std::uint32_t> under = {};  // the colour the result was kept on
        std::vector<std::uint32_t> result = {};   // the area's rows after the write
        std::uint64_t lastWrite = 0;
    };

    static constexpr std::size_t kEntries = 32;
    static constexpr std::size_t kBytes = 1024 * 1024;

    Entry* Find(const TextWrite& write, std::size_t hash);
    void Evict();

    std::vector<Entry> entries_;
    std::uint64_t writes_ = 0;
    unsigned generation_ = 0;
    // The latest texts written once.
    RecentHashes<16> seen_;
};

}  // namespace morvane
