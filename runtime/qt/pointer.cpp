// The pointer over a window: its coming, its going and the wheel, for the layout's handlers.

#include <QEnterEvent>
#include <QWheelEvent>

#include "runtime/qt/window.h"

namespace morvane {

void WindowWidget::enterEvent(QEnterEvent* event) {
    hasPointer_ = true;
    if (layout_.onPointerEnter && !destroying_) {
        layout_.onPointerEnter(*this);
    }
    QWidget::enterEvent(event);
}

// Qt tells the window only when the mouse leaves it, not when it goes over a component.
void WindowWidget::leaveEvent(QEvent* event) {
    hasPointer_ = false;
    if (layout_.onPointerLeave && !destroying_) {
        layout_.onPointerLeave(*this);
    }
    QWidget::leaveEvent(event);
}

void WindowWidget::wheelEvent(QWheelEvent* event) {
    constexpr int kEighthsPerNotch = 120;
    if (!layout_.onWheel) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    wheelEighths_ += event->angleDelta().y();
    const int notches = wheelEighths_ / kEighthsPerNotch;
    wheelEighths_ -= notches * kEighthsPerNotch;
    if (notches != 0 && !destroying_) {
        layout_.onWheel(*this, notches);
    }
}

}  // namespace morvane
