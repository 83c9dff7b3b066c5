#include "runtime/qt/panel.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "runtime/qt/colour.h"
#include "runtime/qt/tick_paint.h"

namespace morvane {
namespace {

// What GDI's GetPixel answers outside the bitmap.
constexpr Colour kInvalidColour = -1;

}  // namespace

PanelWidget::PanelWidget(const ComponentLayout& layout, QWidget* window)
    : QWidget(window),
      content_(QSize(layout.rect.width, layout.rect.height), layout.background,
               window->devicePixelRatioF()),
      background_(layout.background),
      textColour_(layout.textColour),
      font_(layout.font ? FontFromRecord(*layout.font) : DefaultGuiFont()) {
    setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelWidget::Show() {
    if (isVisible()) {
        ShowChanged(content_.Draw());
    }
}

void PanelWidget::ShowChanged(const QRect& pixels) {
    if (pixels.isEmpty()) {
        return;
    }
    const qreal scale = content_.Scale();
    TickPaint::Show(
        *this,
        QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale).toAlignedRect());
}

void PanelWidget::SetScale(qreal scale) {
    content_.SetScale(scale);
    ForgetReceived();
    update();
}

void PanelWidget::ForgetReceived() {
    received_.clear();
}

void PanelWidget::Clear() {
    content_.Fill(background_);
    ForgetReceived();
    Show();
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
    content_.Write({font_, std::string(text), QPoint(x, y), textColour_});
    ForgetReceived();
    Show();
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

// Copies the part of `from` that lands in `area` of `onto` (from's origin at `at`), row by
// row and only where the pixels differ; returns the part of onto that changed.
QRect CopyChanged(const QImage& from, QPoint at, QImage& onto, const QRect& area) {
    const qsizetype fromStride = from.bytesPerLine();
    const qsizetype ontoStride = onto.bytesPerLine();
    const uchar* const fromBits = from.constBits();
    uchar* const ontoBits = onto.bits();
    QRect changed;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(fromBits + (row - at.y()) * fromStride) +
                             (area.left() - at.x());
        auto* target = reinterpret_cast<QRgb*>(ontoBits + row * ontoStride) + area.left();
        if (const auto columns = ChangedColumns(source, target, area.width())) {
            const auto [first, last] = *columns;
            std::copy(source + first, source + last + 1, target + first);
            changed |= QRect(area.left() + first, row, last - first + 1, 1);
        }
    }
    return changed;
}

}  // namespace

// A plain pixel copy; only the part that changed goes to the screen. Where the target still
// holds this panel's last copy, only the part of this panel that changed since is compared.
void PanelWidget::CopyTo(DrawPanel& target, int x, int y) const {
    auto& panel = dynamic_cast<PanelWidget&>(target);
    // Shares the pixels, so that a panel copied onto itself reads them as they were: its
    // image is detached when it is changed.
    const QImage source = content_.Image();
    const qreal scale = panel.content_.Scale();
    const QRect place(QPointF(x * scale, y * scale).toPoint(), source.size());
    const Received lastCopy{content_.Id(), place, content_.CopiesTaken()};
    const QRect changedHere = content_.TakeCopy().translated(place.topLeft());
    QImage& onto = panel.content_.ImageToChange();
    const QRect area = place & onto.rect();
    const bool holdsLastCopy =
        &panel != this && std::ranges::any_of(panel.received_, [&](const Received& received) {
            return received.panel == lastCopy.panel && received.place == lastCopy.place &&
                   received.copy == lastCopy.copy;
        });
    const QRect changed =
        CopyChanged(source, place.topLeft(), onto, holdsLastCopy ? changedHere & area : area);
    panel.content_.Changed(changed);
    // What lay under this copy is gone; what other panels copied elsewhere stays.
    std::erase_if(panel.received_, [&](const Received& received) {
        return received.panel == lastCopy.panel || received.place.intersects(place);
    });
    if (&panel != this) {
        panel.received_.push_back({content_.Id(), place, content_.CopiesTaken()});
    }
    panel.ShowChanged(changed);
}

// The device pixel at the top-left corner of the layout pixel.
Colour PanelWidget::PixelAt(int x, int y) const {
    if (!rect().contains(x, y)) {
        return kInvalidColour;
    }
    const QImage& image = content_.Image();
    const qreal scale = content_.Scale();
    const QPoint pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    return FromQColor(image.pixelColor(pixel));
}

// The image has the window's resolution: drawn at the panel's origin, each of its pixels is
// one of the screen's, and Qt's clip keeps the painting to what changed.
void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), content_.Image());
}

}  // namespace morvane
