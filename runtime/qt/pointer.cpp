// The pointer over a window: its coming, its going and the wheel, for the layout's handlers,
// and whether it is over the window now.

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QWheelEvent>

#include "runtime/qt/window.h"

namespace morvane {

// On X11 Qt asks the server for the cursor and then for the window that is topmost there, down
// the stack of windows: another program's window over ours is the one found, not ours.
bool WindowWidget::HasPointer() const {
    return QGuiApplication::topLevelAt(QCursor::pos()) == windowHandle();
}

void WindowWidget::enterEvent(QEnterEvent* event) {
    if (layout_.onPointerEnter && !destroying_) {
        layout_.onPointerEnter(*this);
    }
    QWidget::enterEvent(event);
}

// Qt tells the window only when the mouse leaves it, not when it goes over a component.
void WindowWidget::leaveEvent(QEvent* event) {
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
