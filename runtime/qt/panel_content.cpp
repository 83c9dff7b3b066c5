#include "runtime/qt/panel_content.h"

#include <algorithm>

#include "runtime/qt/colour.h"

namespace morvane {
namespace {

std::uint64_t NewPanelId() {
    static std::uint64_t panels = 0;
    return ++panels;
}

QImage ImageAtScale(QSize size, qreal scale) {
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

}  // namespace

PanelContent::PanelContent(QSize size, Colour background, qreal scale)
    : size_(size),
      image_(ImageAtScale(size, scale)),
      filled_(background),
      fill_(background),
      id_(NewPanelId()) {
    image_.fill(ToQColor(background));
}

void PanelContent::SetScale(qreal scale) {
    if (scale == Scale()) {
        return;
    }
    Draw();
    image_ = ImageAtScale(size_, scale);
    // What copies brought cannot be drawn again: they come again with the next copy, and
    // until then the fill under them shows.
    writes_.clear();
    if (described_) {
        for (const Written& written : written_) {
            writes_.push_back(written.write);
        }
    }
    fill_ = filled_;
    DrawAfresh();
    changedSinceCopy_ = image_.rect();
}

void PanelContent::Fill(Colour colour) {
    noted_ = true;
    fill_ = colour;
    writes_.clear();
}

void PanelContent::Write(const TextWrite& write) {
    if (!noted_ && !described_) {
        changedSinceCopy_ |= texts_.Write(image_, write);
        return;
    }
    if (!noted_) {
        noted_ = true;
        fill_ = filled_;
        writes_.clear();
        for (const Written& written : written_) {
            writes_.push_back(written.write);
        }
    }
    writes_.push_back(write);
}

const QImage& PanelContent::Image() {
    Draw();
    return image_;
}

QRect PanelContent::Draw() {
    if (!noted_) {
        return {};
    }
    noted_ = false;
    if (!described_ || fill_ != filled_) {
        DrawAfresh();
        changedSinceCopy_ = image_.rect();
        return image_.rect();
    }
    std::size_t kept = 0;
    while (kept < written_.size() && kept < writes_.size() &&
           written_[kept].write == writes_[kept]) {
        ++kept;
    }
    const auto overKept = [&](const Written& later) {
        return std::any_of(written_.begin(), written_.begin() + static_cast<std::ptrdiff_t>(kept),
                           [&](const Written& stays) { return stays.area.intersects(later.area); });
    };
    if (std::any_of(written_.begin() + static_cast<std::ptrdiff_t>(kept), written_.end(),
                    overKept)) {
        DrawAfresh();
        changedSinceCopy_ = image_.rect();
        return image_.rect();
    }
    // The texts that go lay on the fill alone: taken back to it, the image shows the fill and
    // the texts that stay, and the new ones are written over that.
    QRect changed;
    for (std::size_t index = kept; index < written_.size(); ++index) {
        FillArea(written_[index].area, filled_);
        changed |= written_[index].area;
    }
    written_.resize(kept);
    for (std::size_t index = kept; index < writes_.size(); ++index) {
        const QRect area = WriteNext(writes_[index]);
        changed |= area;
    }
    changedSinceCopy_ |= changed;
    return changed;
}

QImage& PanelContent::ImageToChange() {
    Draw();
    described_ = false;
    written_.clear();
    return image_;
}

void PanelContent::Changed(const QRect& area) {
    changedSinceCopy_ |= area;
}

QRect PanelContent::TakeCopy() {
    Draw();
    const QRect changed = changedSinceCopy_;
    changedSinceCopy_ = {};
    ++copiesTaken_;
    return changed;
}

void PanelContent::DrawAfresh() {
    image_.fill(ToQColor(fill_));
    filled_ = fill_;
    described_ = true;
    written_.clear();
    for (const TextWrite& write : writes_) {
        WriteNext(write);
    }
}

// A text's own area is worth working out when texts before it may stay while it goes: the
// first text after the fill goes with everything else.
QRect PanelContent::WriteNext(const TextWrite& write) {
    const QRect area = texts_.Write(image_, write, !written_.empty());
    written_.push_back({write, area});
    return area;
}

// Through an image over the same pixels, for Qt's own fill, which is much faster than a loop.
void PanelContent::FillArea(const QRect& area, Colour colour) {
    if (area.isEmpty()) {
        return;
    }
    const qsizetype stride = image_.bytesPerLine();
    QImage part(image_.bits() + area.top() * stride + area.left() * qsizetype(sizeof(QRgb)),
                area.width(), area.height(), stride, image_.format());
    part.fill(ToQColor(colour));
}

}  // namespace morvane
