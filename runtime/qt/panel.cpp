#include "runtime/qt/panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "runtime/qt/colour.h"
#include "runtime/qt/utf8.h"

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
    QPainter painter(&image_);
    painter.setFont(ToQFont(font_));
    painter.setPen(ToQColor(textColour_));
    // Qt places text by its baseline, GDI by the top of the cell; the painter's background
    // mode is transparent, so nothing is filled behind the glyphs.
    painter.drawText(QPoint(x, y + CellAscent(font_)), ToQString(text));
    painter.end();
    update();
}

void PanelWidget::CopyTo(DrawPanel& target, int x, int y) const {
    auto& panel = dynamic_cast<PanelWidget&>(target);
    const QImage source = image_;  // shared, so a panel may be copied onto itself
    QPainter painter(&panel.image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, source);
    painter.end();
    panel.update();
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
