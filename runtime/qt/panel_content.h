#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "runtime/qt/text_cache.h"
#include "runtime/ui.h"

namespace morvane {

// A panel's image and how it came about: a fill, and the texts written on it since.
//
// Every second the card clears its strips and writes the same texts on them again, but for
// the clock. So a fill and the texts that follow it are only noted; when the pixels are
// wanted they are drawn, and what is drawn is only what differs from what the image already
// shows: nothing when the fill and the texts are the same again, and where the texts begin
// to differ, those written last time are taken back to the fill (when none of them lies
// over a text that stays) and the new ones written. Every pixel is then what drawing the
// fill and all the texts afresh gives.
//
// A copy onto the panel is a change that no fill and texts describe: until the next fill,
// texts are drawn at once.
//
// The image holds the panel at the screen's resolution: `size` and the texts' places are in
// layout pixels, the image's pixels (and every area that comes back) are the device's.
class PanelContent {
  public:
    PanelContent(QSize size, Colour background, qreal scale = 1);

    // The screen's resolution changed: the image is made again at the new one, drawn afresh
    // from its fill and texts, or, where a copy changed it, left to its background colour
    // until the next drawing.
    void SetScale(qreal scale);
    qreal Scale() const { return image_.devicePixelRatio(); }

    void Fill(Colour colour);
    void Write(const TextWrite& write);

    // The pixels, with what is noted drawn first; and the part of the image that this drawing
    // may have changed.
    const QImage& Image();
    QRect Draw();

    // The pixels, for a change that a fill and texts do not describe, and where it changed
    // them.
    QImage& ImageToChange();
    void Changed(const QRect& area);

    // A number of its own for each panel, and how many copies were taken of it: a panel that
    // received the last copy of another knows it still holds that copy's pixels.
    std::uint64_t Id() const { return id_; }
    std::uint64_t CopiesTaken() const { return copiesTaken_; }
    // Where the image changed since the last copy taken of it, then counts this copy.
    QRect TakeCopy();

  private:
    struct Written {
        TextWrite write;
        QRect area;  // every pixel that the text changed lies inside
    };

    void DrawAfresh();
    QRect WriteNext(const TextWrite& write);
    void FillArea(const QRect& area, Colour colour);

    QSize size_;
    QImage image_;
    TextCache texts_;
    // What the image shows: a fill and the texts on it, when they describe it.
    bool described_ = true;
    Colour filled_;
    std::vector<Written> written_;
    // What it is to show.
    bool noted_ = false;
    Colour fill_;
    std::vector<TextWrite> writes_;

    QRect changedSinceCopy_;
    std::uint64_t id_;
    std::uint64_t copiesTaken_ = 0;
};

}  // namespace morvane
