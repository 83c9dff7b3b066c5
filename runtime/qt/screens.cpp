#include "runtime/qt/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "runtime/qt/panel.h"

namespace morvane {

// Screens change in bursts (a monitor goes, another grows, the primary moves), so the window
// looks at where it lies once the burst is over, and only when its layout asks for that.
void WindowWidget::WatchScreens() {
    if (!layout_.onOffScreen) {
        return;
    }
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    connect(settle, &QTimer::timeout, this, [this] {
        if (!destroying_ && !LiesOnOneScreen()) {
            layout_.onOffScreen(*this);
        }
    });
    const auto look = [settle] { settle->start(0); };
    const auto watch = [this, look](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, look);
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, [watch, look](QScreen* screen) {
        watch(screen);
        look();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, look);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, look);
}

// A window that moves to a screen of another resolution draws its panels at that one.
void WindowWidget::FollowResolution() {
    winId();
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
        for (const auto& [name, component] : components_) {
            if (auto* panel = dynamic_cast<PanelWidget*>(component)) {
                panel->SetScale(devicePixelRatioF());
            }
        }
    });
}

bool WindowWidget::LiesOnOneScreen() const {
    const QRect outer(OuterPosition(), OuterSize());
    return std::ranges::any_of(QGuiApplication::screens(), [&](const QScreen* screen) {
        return screen->geometry().contains(outer);
    });
}

}  // namespace morvane
