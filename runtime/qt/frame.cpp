#include "runtime/qt/window.h"

#include <QPalette>

#include "runtime/qt/colour.h"
#include "runtime/qt/x11.h"

namespace morvane {
namespace {

// Where the window manager tells nothing before the window shows, its frame is taken to be
// a Windows dialog frame: 3-pixel borders and a 23-pixel caption.
const QMarginsF kWindowsDialogFrame(3, 26, 3, 3);

}  // namespace

// Bypassing the window manager keeps a pop-up out of its focus, stacking, task bars and
// pagers on every desktop; Qt's own hints say the same to the window system.
Qt::WindowFlags WindowWidget::FlagsFor(const WindowLayout& layout) {
    if (layout.popUp) {
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
               Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;
    }
    switch (layout.frame) {
        case WindowFrame::None:
            return Qt::Window | Qt::FramelessWindowHint;
        case WindowFrame::FixedDialog:
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return Qt::Window;
}

void WindowWidget::SetUpFrame() {
    if (!layout_.taskbarButton) {
        SkipTaskbar(*this);
    }
    if (layout_.frame == WindowFrame::FixedDialog) {
        // The window manager's estimate depends on the window being fixed in size.
        SizeForFrame(kWindowsDialogFrame);
        SizeForFrame(FrameExtentsBeforeShowing(*this).value_or(kWindowsDialogFrame));
    } else {
        SizeForFrame({});
    }
    // Centred where windows go: on the primary monitor, clear of its panels.
    const Rect area = PrimaryWorkArea();
    MoveTo(QPoint(area.x + (area.width - layout_.width) / 2,
                  area.y + (area.height - layout_.height) / 2));
}

// Positions and sizes are those of the outer rectangle. The window was sized for the frame
// it gets, so the client area lies that frame inside. A frame of an odd number of the
// screen's pixels is a fraction of a layout pixel at twice the resolution: the outer size
// then comes out to within one of the screen's pixels.
void WindowWidget::SizeForFrame(const QMarginsF& frame) {
    frame_ = frame;
    setFixedSize(qRound(layout_.width - frame_.left() - frame_.right()),
                 qRound(layout_.height - frame_.top() - frame_.bottom()));
}

QSize WindowWidget::OuterSize() const {
    return size() +
           QSize(qRound(frame_.left() + frame_.right()), qRound(frame_.top() + frame_.bottom()));
}

QPoint WindowWidget::ClientOffset() const {
    return QPointF(frame_.left(), frame_.top()).toPoint();
}

QPoint WindowWidget::OuterPosition() const {
    return geometry().topLeft() - ClientOffset();
}

void WindowWidget::MoveTo(QPoint outerPosition) {
    setGeometry(QRect(outerPosition + ClientOffset(), size()));
}

int WindowWidget::Left() const {
    return OuterPosition().x();
}

int WindowWidget::Top() const {
    return OuterPosition().y();
}

int WindowWidget::Width() const {
    return OuterSize().width();
}

int WindowWidget::Height() const {
    return OuterSize().height();
}

void WindowWidget::SetLeft(int left) {
    MoveTo(QPoint(left, Top()));
}

void WindowWidget::SetTop(int top) {
    MoveTo(QPoint(Left(), top));
}

void WindowWidget::SetBackgroundColour(Colour colour) {
    // The card sets its frame's colour every second; the same colour again changes nothing.
    if (testAttribute(Qt::WA_SetPalette) && palette().color(QPalette::Window) == ToQColor(colour)) {
        return;
    }
    QPalette background = palette();
    background.setColor(QPalette::Window, ToQColor(colour));
    setPalette(background);
}

}  // namespace morvane
