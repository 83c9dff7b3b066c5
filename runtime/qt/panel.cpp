#include "runtime/qt/panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "runtime/qt/colour.h"

namespace morvane {
namespace {

// What GDI's GetPixel answers outside the bitmap.
constexpr Colour kInvalidColour = -1;

}  // namespace

PanelWidget::PanelWidget(const ComponentLayout& layout, QWidget* window)
    : QWidget(window),
      image_(layout.rect.width, layout.rect.height, QImage::Format_RGB32),
      background_(layout.background),
      textColour_(layout.textColour),
      font_(layout.font ? FontFromRecord(*layout.font) : DefaultGuiFont()) {
    setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(ToQColor(background_));
}

void PanelWidget::Clear() {
    image_.fill(ToQColor(background_));
    update();
}

void PanelWidget::SetBackgroundColour(Colour colour) {
    if (colour == background_) {
        return;
    }
    background_ = colour;
    Clear();
}

void PanelWidget::SetTextColour(Colour colour) {
    textColour_ = colour;
}

void PanelWidget::SetFontFace(std::string_view face) {
    font_.face = face;
}

void PanelWidget::SetFontSize(int points) {
    font_.height = PointsToPixels(points);
}

void PanelWidget::SetFontBold(bool bold) {
    font_.weight = bold ? 700 : 400;
}

void PanelWidget::WriteText(int x, int y, std::string_view text) {
    update(texts_.Write(image_, {font_, std::string(text), QPoint(x, y), textColour_}));
}

namespace {

// Changed rows are narrowed down to the screen in steps of this many pixels.
constexpr int kColumnsCompared = 16;

// The first and the last column (in steps) in which two rows of pixels differ, when they do.
std::optional<std::pair<int, int>> ChangedColumns(const QRgb* from, const QRgb* onto, int width) {
    const auto differs = [&](int start) {
        const int length = std::min(kColumnsCompared, width - start);
        return std::memcmp(from + start, onto + start, length * sizeof(QRgb)) != 0;
    };
    if (std::memcmp(from, onto, static_cast<std::size_t>(width) * sizeof(QRgb)) == 0) {
        return std::nullopt;
    }
    int first = 0;
    while (!differs(first)) {
        first += kColumnsCompared;
    }
    int last = (width - 1) / kColumnsCompared * kColumnsCompared;
    while (!differs(last)) {
        last -= kColumnsCompared;
    }
    return std::make_pair(first, std::min(width, last + kColumnsCompared) - 1);
}

}  // namespace

// A plain pixel copy, row by row; only the part that changed goes to the screen.
void PanelWidget::CopyTo(DrawPanel& target, int x, int y) const {
    auto& panel = dynamic_cast<PanelWidget&>(target);
    const QRect area = QRect(QPoint(x, y), image_.size()) & panel.image_.rect();
    if (area.isEmpty()) {
        return;
    }
    // Shares the pixels, so that a panel copied onto itself reads them as they were: its
    // image is detached when it is written.
    const QImage source = image_;
    uchar* const onto = panel.image_.bits();
    const qsizetype ontoStride = panel.image_.bytesPerLine();
    const uchar* const from = source.constBits();
    const qsizetype fromStride = source.bytesPerLine();
    QRect changed;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* sourceRow =
            reinterpret_cast<const QRgb*>(from + (row - y) * fromStride) + (area.left() - x);
        auto* targetRow = reinterpret_cast<QRgb*>(onto + row * ontoStride) + area.left();
        if (const auto columns = ChangedColumns(sourceRow, targetRow, area.width())) {
            const auto [first, last] = *columns;
            std::copy(sourceRow + first, sourceRow + last + 1, targetRow + first);
            changed |= QRect(area.left() + first, row, last - first + 1, 1);
        }
    }
    if (!changed.isEmpty()) {
        panel.update(changed);
    }
}

Colour PanelWidget::PixelAt(int x, int y) const {
    if (!image_.valid(x, y)) {
        return kInvalidColour;
    }
    return FromQColor(image_.pixelColor(x, y));
}

void PanelWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace morvane
