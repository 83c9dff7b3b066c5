#include "runtime/qt/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <vector>

#include "runtime/backend/layout_rules.h"
#include "runtime/qt/colour.h"
#include "runtime/qt/desktop.h"
#include "runtime/qt/status_notifier.h"
#include "runtime/qt/tray.h"
#include "runtime/qt/utf8.h"
#include "runtime/qt/wayland/layer_window.h"

namespace morvane {
namespace {

WindowWidget* FindOpenWindow(std::string_view layoutName) {
    for (WindowWidget* window : WindowsOfOurs()) {
        if (!window->IsBeingDestroyed() && window->objectName() == ToQString(layoutName)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<WindowWidget*> WindowsOfOurs() {
    std::vector<WindowWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<WindowWidget*>(widget)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// The owner is not the widget's parent: Qt deletes a parent's children inside the parent's
// own deletion, where the owned window's handlers would find their owner half gone.
WindowWidget::WindowWidget(const WindowLayout& layout, Window* owner)
    : QWidget(nullptr, FlagsFor(layout)), layout_(layout), owner_(owner) {
    setObjectName(ToQString(layout_.name));
    setWindowTitle(ToQString(layout_.title));
    if (!layout_.icon.empty()) {
        setWindowIcon(IconFromIco(layout_.icon));
    }
    setAttribute(Qt::WA_ShowWithoutActivating, layout_.popUp);
    setAutoFillBackground(true);
    SetBackgroundColour(layout_.background ? *layout_.background
                                           : FromQColor(palette().color(QPalette::Button)));
    setMouseTracking(layout_.onPointerMove != nullptr);
    CreateComponents();
    SetUpTabOrder();
    SetUpFrame();
    StartTimers();
    WatchScreens();
    FollowResolution();
    // Beside a card on the compositor's layers, a pop-up goes on the layer above the windows.
    if (layout_.popUp && wayland::LayerWindow::InUse()) {
        layer_ = wayland::LayerWindow::Make(*this, wayland::Layer::kTop, false);
    }
}

void WindowWidget::BringForward() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

std::uintptr_t WindowWidget::NativeHandle() const {
    return static_cast<std::uintptr_t>(winId());
}

Window* WindowWidget::Owner() const {
    return owner_;
}

std::vector<WindowWidget*> WindowWidget::OwnedWindows() const {
    std::vector<WindowWidget*> owned = WindowsOfOurs();
    std::erase_if(owned, [this](const WindowWidget* window) { return window->owner_ != this; });
    return owned;
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (layout_.closesOnEscape && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    if (layout_.onMoved && !destroying_) {
        layout_.onMoved(*this);
    }
    QWidget::moveEvent(event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    Destroy();
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    SetPendingTrayIcon();
}

Window* WindowOfLayout(std::string_view layoutName) {
    return FindOpenWindow(layoutName);
}

Window* LoadWindow(const WindowLayout& layout, Window* owner) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !IsBuildable(layout)) {
        return nullptr;
    }
    if (WindowWidget* open = FindOpenWindow(layout.name)) {
        open->BringForward();
        return open;
    }
    auto* window = new WindowWidget(layout, owner);
    if (layout.onCreated) {
        layout.onCreated(*window);
    }
    if (!window->IsBeingDestroyed()) {
        window->show();
    }
    return window;
}

}  // namespace morvane
