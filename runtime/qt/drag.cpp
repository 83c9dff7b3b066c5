#include "runtime/qt/window.h"

#include <QMouseEvent>
#include <QWindow>

namespace morvane {
namespace {

bool ThroughXWayland() {
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

}  // namespace

// A left press on the own surface starts the drag: a press on a component goes to the
// component. The window manager moves a window it manages; one on the desktop, or one with
// no window manager at all, follows the mouse by itself. Through XWayland it moves when the
// button comes up, as far as the pointer went: XWayland counts the pointer's place from where
// it put the window, before the compositor has moved it there, and a window that followed the
// pointer would run ahead of it.
bool WindowWidget::OnDragEvent(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            if (event.button() != Qt::LeftButton || !layout_.movesByOwnSurface ||
                childAt(event.position().toPoint())) {
                return false;
            }
            if (desktop_ || !windowHandle()->startSystemMove()) {
                dragOffset_ = event.globalPosition().toPoint() - OuterPosition();
            }
            return true;
        case QEvent::MouseMove:
            if (!dragOffset_ || !(event.buttons() & Qt::LeftButton)) {
                return false;
            }
            if (!ThroughXWayland()) {
                MoveTo(event.globalPosition().toPoint() - *dragOffset_);
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (event.button() != Qt::LeftButton || !dragOffset_) {
                return false;
            }
            if (ThroughXWayland()) {
                MoveTo(event.globalPosition().toPoint() - *dragOffset_);
            }
            dragOffset_.reset();
            return true;
        default:
            return false;
    }
}

}  // namespace morvane
