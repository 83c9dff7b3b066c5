// The pointer over a layer surface of ours, given to its widget as Qt's own events.

#include <linux/input-event-codes.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <array>
#include <utility>

#include "runtime/qt/wayland/layer_window.h"

namespace morvane::wayland {
namespace {

constexpr std::array<std::pair<std::uint32_t, Qt::MouseButton>, 3> kButtons = {{
    {BTN_LEFT, Qt::LeftButton},
    {BTN_RIGHT, Qt::RightButton},
    {BTN_MIDDLE, Qt::MiddleButton},
}};

}  // namespace

// Where a point of the surface lies on the desktop, as Qt counts the widget's place there.
QPointF LayerWindow::GlobalOf(QPointF at) const {
    return at + QPointF(shownAt_);
}

void LayerWindow::PointerEntered(QPointF at) {
    hasPointer_ = true;
    pointer_ = at;
    QEnterEvent enter(at, at, GlobalOf(at));
    QApplication::sendEvent(&window_, &enter);
}

void LayerWindow::PointerLeft() {
    hasPointer_ = false;
    dragFrom_.reset();
    buttons_ = Qt::NoButton;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window_, &leave);
}

// While a button is held the compositors count the pointer's place differently, sway from
// the surface's corner as it was at the press, KWin from where the surface is now: a surface
// that moves during the drag cannot tell where the pointer is. It stays until the release and
// then moves as far as the pointer did.
void LayerWindow::PointerMoved(QPointF at) {
    pointer_ = at;
    if (dragFrom_) {
        return;
    }
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void LayerWindow::ButtonChanged(std::uint32_t code, bool pressed) {
    const auto known =
        std::ranges::find(kButtons, code, &std::pair<std::uint32_t, Qt::MouseButton>::first);
    if (known == kButtons.end()) {
        return;
    }
    const Qt::MouseButton button = known->second;
    buttons_.setFlag(button, pressed);
    if (button == Qt::LeftButton && pressed && movesByOwnSurface_ &&
        !window_.childAt(pointer_.toPoint())) {
        dragFrom_ = pointer_;
        return;
    }
    if (button == Qt::LeftButton && !pressed && dragFrom_) {
        window_.move((GlobalOf(pointer_) - *std::exchange(dragFrom_, std::nullopt)).toPoint());
        return;
    }
    SendMouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button);
}

void LayerWindow::WheelTurned(int eighths) {
    QWheelEvent wheel(pointer_, GlobalOf(pointer_), QPoint(), QPoint(0, eighths), buttons_,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window_, &wheel);
}

void LayerWindow::SendMouse(QEvent::Type type, Qt::MouseButton button) {
    QMouseEvent mouse(type, pointer_, pointer_, GlobalOf(pointer_), button, buttons_,
                      Qt::NoModifier);
    QApplication::sendEvent(&window_, &mouse);
}

}  // namespace morvane::wayland
