// The pointer over a window: its coming, its going, its moves, clicks and the wheel, for the
// layout's handlers, and whether it is over the window now.

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>
#include <utility>

#include "runtime/qt/panel.h"
#include "runtime/qt/wayland/layer_window.h"
#include "runtime/qt/window.h"

namespace morvane {
namespace {

// Qt's points are fractions of a layout pixel at a scale; the pixel is the one they lie in.
QPoint PixelOf(QPointF point) {
    return {qFloor(point.x()), qFloor(point.y())};
}

}  // namespace

// On X11 Qt asks the server for the cursor and then for the window that is topmost there, down
// the stack of windows: another program's window over ours is the one found, not ours. A
// Wayland compositor tells a surface of the pointer only while no other surface covers it.
// XWayland keeps the pointer where it last saw it over one of its windows when it goes on to a
// surface of the compositor's: only the leave tells that it is gone.
bool WindowWidget::HasPointer() const {
    if (layer_) {
        return layer_->HasPointer();
    }
    return !pointerLeft_ && QGuiApplication::topLevelAt(QCursor::pos()) == windowHandle();
}

void WindowWidget::enterEvent(QEnterEvent* event) {
    pointerLeft_ = false;
    lastPointerAt_ = event->globalPosition().toPoint();
    if (layout_.onPointerEnter && !destroying_) {
        layout_.onPointerEnter(*this);
    }
    QWidget::enterEvent(event);
}

// Qt tells the window only when the mouse leaves it, not when it goes over a component.
void WindowWidget::leaveEvent(QEvent* event) {
    pointerLeft_ = true;
    if (layout_.onPointerLeave && !destroying_) {
        layout_.onPointerLeave(*this);
    }
    QWidget::leaveEvent(event);
}

// The window's own surface and its draw panels, which take no mouse events themselves, so that
// theirs come on to the window: a press on a button or a picker is theirs. The release goes
// to the widget of the press wherever the pointer is then; it counts only on the window.
bool WindowWidget::IsPointerSurface(const QMouseEvent& event) const {
    const QPoint client = PixelOf(event.position());
    const QWidget* child = childAt(client);
    return rect().contains(client) && (!child || dynamic_cast<const PanelWidget*>(child));
}

// A window that opens or closes over a pointer that stays can bring a move to where the
// pointer already was (XWayland does, to the window that it uncovers): that is no move.
bool WindowWidget::IsMove(const QMouseEvent& event) {
    const QPoint at = event.globalPosition().toPoint();
    return std::exchange(lastPointerAt_, at) != at;
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    if (OnDragEvent(*event)) {
        return;
    }
    if (TakesClick(*event)) {
        clickPressed_ = true;
        return;
    }
    QWidget::mousePressEvent(event);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (OnDragEvent(*event)) {
        return;
    }
    if (IsMove(*event)) {
        RunPointHandler(layout_.onPointerMove, *event);
    }
    QWidget::mouseMoveEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (OnDragEvent(*event)) {
        return;
    }
    if (event->button() == Qt::LeftButton && std::exchange(clickPressed_, false)) {
        RunPointHandler(layout_.onClick, *event);
        return;
    }
    if (event->button() == Qt::RightButton && TrayFallsBackToRightClick()) {
        menuAt_ = event->globalPosition().toPoint();
        layout_.onTrayEvent(*this, TrayEvent::Click);
        menuAt_.reset();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool WindowWidget::TakesClick(const QMouseEvent& event) const {
    return event.button() == Qt::LeftButton && layout_.onClick && IsPointerSurface(event);
}

void WindowWidget::RunPointHandler(PointHandler handler, const QMouseEvent& event) {
    if (handler && !destroying_ && IsPointerSurface(event)) {
        const QPoint point = PixelOf(event.position() + ClientOffset());
        handler(*this, point.x(), point.y());
    }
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
