#include "runtime/qt/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/backend/layout_rules.h"
#include "runtime/qt/application.h"
#include "runtime/qt/colour.h"
#include "runtime/qt/controls.h"
#include "runtime/qt/desktop_x11.h"
#include "runtime/qt/panel.h"
#include "runtime/qt/picker.h"
#include "runtime/qt/status_notifier.h"
#include "runtime/qt/tray.h"
#include "runtime/qt/utf8.h"
#include "runtime/qt/wayland/layer_window.h"
#include "runtime/qt/x11.h"

namespace morvane {
namespace {

// Where the window manager tells nothing before the window shows, its frame is taken to be
// a Windows dialog frame: 3-pixel borders and a 23-pixel caption.
const QMarginsF kWindowsDialogFrame(3, 26, 3, 3);

// Bypassing the window manager keeps a pop-up out of its focus, stacking, task bars and
// pagers on every desktop; Qt's own hints say the same to the window system.
Qt::WindowFlags FlagsFor(const WindowLayout& layout) {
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

WindowWidget* FindOpenWindow(std::string_view layoutName) {
    for (WindowWidget* window : WindowsOfOurs()) {
        if (!window->IsBeingDestroyed() && window->objectName() == ToQString(layoutName)) {
            return window;
        }
    }
    return nullptr;
}

QWidget* CreateComponent(const ComponentLayout& layout, WindowWidget& window) {
    switch (layout.kind) {
        case ComponentKind::DrawPanel:
            return new PanelWidget(layout, &window);
        case ComponentKind::Label:
            return CreateLabel(layout, &window);
        case ComponentKind::Separator:
            return CreateSeparator(layout, &window);
        case ComponentKind::ColourPicker:
            return new PickerWidget(layout, &window);
        case ComponentKind::PushButton:
            return CreatePushButton(layout, window, &window);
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

WindowWidget::WindowWidget(const WindowLayout& layout)
    : QWidget(nullptr, FlagsFor(layout)), layout_(layout) {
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
    StartTimers();
    WatchScreens();
    FollowResolution();
    // Beside a card on the compositor's layers, a pop-up goes on the layer above the windows.
    if (layout_.popUp && wayland::LayerWindow::InUse()) {
        layer_ = wayland::LayerWindow::Make(*this, wayland::Layer::kTop, false);
    }
}

WindowWidget::~WindowWidget() {
    if (layout_.onDestroying) {
        layout_.onDestroying(*this);
    }
    desktop_.reset();
    if (WindowsOfOurs() == std::vector<WindowWidget*>{this}) {
        EndMessageLoop();  // the last window is gone
    }
}

void WindowWidget::CreateComponents() {
    for (const ComponentLayout& component : layout_.components) {
        QWidget* widget = CreateComponent(component, *this);
        components_.emplace_back(component.name, widget);
        widget->setObjectName(ToQString(component.name));
        widget->setFocusPolicy(IsTabStop(layout_, component.name) ? Qt::StrongFocus : Qt::NoFocus);
        // Qt drops a move without a button over a widget that does not track the mouse,
        // before it could come on to the window.
        widget->setMouseTracking(layout_.onPointerMove &&
                                 component.kind == ComponentKind::DrawPanel);
        if (!component.visible) {
            widget->hide();
        }
    }
}

// Each tab stop follows the one before it, so the first one heads the focus chain and takes
// the focus when the window is first activated.
void WindowWidget::SetUpTabOrder() {
    QWidget* previous = nullptr;
    for (std::string_view name : layout_.tabOrder) {
        auto* stop = findChild<QWidget*>(ToQString(name), Qt::FindDirectChildrenOnly);
        if (previous) {
            QWidget::setTabOrder(previous, stop);
        }
        previous = stop;
    }
}

void WindowWidget::StartTimers() {
    for (const TimerLayout& layout : layout_.timers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(ToQString(layout.name));
        timer->setTimerType(Qt::PreciseTimer);  // a clock that shows seconds must not drift
        timer->setInterval(layout.intervalMs);
        timer->setSingleShot(layout.startedByHandler);
        if (const WindowHandler onTick = layout.onTick) {
            connect(timer, &QTimer::timeout, this, [this, onTick] { onTick(*this); });
        }
        if (!layout.startedByHandler) {
            timer->start();
        }
    }
}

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

void WindowWidget::BringForward() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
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

std::uintptr_t WindowWidget::NativeHandle() const {
    return static_cast<std::uintptr_t>(winId());
}

template <typename Component>
Component& WindowWidget::Find(std::string_view name, std::string_view kind) const {
    const auto named = std::ranges::find(components_, name, &NamedComponent::first);
    auto* found = named == components_.end() ? nullptr : dynamic_cast<Component*>(named->second);
    if (!found) {
        FatalError(MissingPartMessage(layout_, kind, name));
    }
    return *found;
}

DrawPanel& WindowWidget::Panel(std::string_view name) {
    return Find<PanelWidget>(name, "draw panel");
}

ColourPicker& WindowWidget::Picker(std::string_view name) {
    return Find<PickerWidget>(name, "colour picker");
}

std::string WindowWidget::LabelText(std::string_view label) const {
    return Find<QLabel>(label, "label").text().toStdString();
}

void WindowWidget::SetLabelText(std::string_view label, std::string_view text) {
    Find<QLabel>(label, "label").setText(ToQString(text));
}

QTimer& WindowWidget::FindTimer(std::string_view name) const {
    auto* timer = findChild<QTimer*>(ToQString(name), Qt::FindDirectChildrenOnly);
    if (!timer) {
        FatalError(MissingPartMessage(layout_, "timer", name));
    }
    return *timer;
}

void WindowWidget::StartTimer(std::string_view timer) {
    FindTimer(timer).start();
}

void WindowWidget::StopTimer(std::string_view timer) {
    FindTimer(timer).stop();
}

void WindowWidget::Destroy() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    deleteLater();
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (layout_.closesOnEscape && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const bool onOwnSurface = !childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && layout_.movesByOwnSurface && onOwnSurface) {
        // The window manager moves a window it manages; one on the desktop, or one with no
        // window manager at all, follows the mouse by itself.
        if (desktop_ || !windowHandle()->startSystemMove()) {
            dragOffset_ = event->globalPosition().toPoint() - OuterPosition();
        }
        return;
    }
    if (TakesClick(*event)) {
        clickPressed_ = true;
        return;
    }
    QWidget::mousePressEvent(event);
}

// XWayland counts the pointer's place from where it put the window, before the compositor has
// moved it there: a window that follows the pointer runs ahead of it. Through XWayland the
// window moves when the button comes up, as far as the pointer went.
void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
        if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
            MoveTo(event->globalPosition().toPoint() - *dragOffset_);
        }
        return;
    }
    if (IsMove(*event)) {
        RunPointHandler(layout_.onPointerMove, *event);
    }
    QWidget::mouseMoveEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragOffset_) {
        MoveTo(event->globalPosition().toPoint() - *std::exchange(dragOffset_, std::nullopt));
        return;
    }
    if (event->button() == Qt::LeftButton && std::exchange(clickPressed_, false)) {
        RunPointHandler(layout_.onClick, *event);
        return;
    }
    if (event->button() == Qt::RightButton && TrayFallsBackToRightClick()) {
        menuAt_ = event->globalPosition().toPoint();
        layout_.onTrayEvent(*this, 1);
        menuAt_.reset();
        return;
    }
    QWidget::mouseReleaseEvent(event);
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

Window* WindowOfLayout(std::string_view layoutName) {
    return FindOpenWindow(layoutName);
}

Window* LoadWindow(const WindowLayout& layout) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !IsBuildable(layout)) {
        return nullptr;
    }
    if (WindowWidget* open = FindOpenWindow(layout.name)) {
        open->BringForward();
        return open;
    }
    auto* window = new WindowWidget(layout);
    if (layout.onCreated) {
        layout.onCreated(*window);
    }
    if (!window->IsBeingDestroyed()) {
        window->show();
    }
    return window;
}

}  // namespace morvane
