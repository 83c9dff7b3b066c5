#pragma once

#include <QMargins>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ui.h"

class QSystemTrayIcon;
class QTimer;

namespace morvane {

class DesktopStacking;
class StatusNotifierItem;
namespace wayland {
class LayerWindow;
}

// A top-level window built from its layout; it is the Window that the handlers receive.
class WindowWidget final : public QWidget, public Window {
  public:
    WindowWidget(const WindowLayout& layout, Window* owner);
    ~WindowWidget() override;

    bool IsBeingDestroyed() const { return destroying_; }
    // Restores the window when it is minimised, else raises and activates it.
    void BringForward();

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    void SetBackgroundColour(Colour colour) override;
    std::uintptr_t NativeHandle() const override;
    Window* Owner() const override;
    void StayOnDesktop() override;
    DrawPanel& Panel(std::string_view name) override;
    ColourPicker& Picker(std::string_view name) override;
    std::string LabelText(std::string_view label) const override;
    void SetLabelText(std::string_view label, std::string_view text) override;
    void StartTimer(std::string_view timer) override;
    void StopTimer(std::string_view timer) override;
    bool HasPointer() const override;
    void SetTrayIcon(std::span<const unsigned char> icon, std::string_view tooltip) override;
    void RemoveTrayIcon() override;
    void PopUpMenu() override;
    void Destroy() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The windows of ours opened for this one.
    std::vector<WindowWidget*> OwnedWindows() const;

    // The frame: the window manager's part of the window, its size and place.
    static Qt::WindowFlags FlagsFor(const WindowLayout& layout);
    // Out of the task bar unless the layout wants it there, sized for its frame, and centred.
    void SetUpFrame();
    void SizeForFrame(const QMarginsF& frame);
    QSize OuterSize() const;
    QPoint ClientOffset() const;
    QPoint OuterPosition() const;
    void MoveTo(QPoint outerPosition);
    // A drag on the own surface; whether the event was one of it.
    bool OnDragEvent(const QMouseEvent& event);

    void CreateComponents();
    void SetUpTabOrder();
    template <typename Component>
    Component& Find(std::string_view name, std::string_view kind) const;

    void StartTimers();
    QTimer& FindTimer(std::string_view name) const;

    void WatchScreens();
    void FollowResolution();
    bool LiesOnOneScreen() const;

    // The layout's handlers of the pointer's moves and clicks.
    bool IsPointerSurface(const QMouseEvent& event) const;
    bool TakesClick(const QMouseEvent& event) const;
    bool IsMove(const QMouseEvent& event);
    void RunPointHandler(PointHandler handler, const QMouseEvent& event);

    bool TrayFallsBackToRightClick() const;
    void OnTrayActivated(int reason);
    bool ShowOnStatusNotifier(const QIcon& icon, std::string_view tooltip);
    // Sets the icon that waited for the window's first paint.
    void SetPendingTrayIcon();

    const WindowLayout layout_;
    Window* owner_;
    // The components by their layout names, which the handlers look up many times a second.
    using NamedComponent = std::pair<std::string_view, QWidget*>;
    std::vector<NamedComponent> components_;
    QMarginsF frame_;                  // the window manager's frame that the window was sized for
    QSystemTrayIcon* tray_ = nullptr;  // a child, so it goes with the window
    bool trayReleasePending_ = false;  // the left button went down on the icon
    // The icon that a window not yet on screen sets after its first paint.
    struct PendingTrayIcon {
        std::vector<unsigned char> ico;
        std::string tooltip;
    };
    std::optional<PendingTrayIcon> pendingTrayIcon_;
    std::unique_ptr<DesktopStacking> desktop_;  // once the window stays on the desktop
    std::optional<QPoint> dragOffset_;          // while the window follows the mouse
    bool clickPressed_ = false;                 // the left button went down for a click
    int wheelEighths_ = 0;  // of a degree, turned since the last whole notch: touchpads send less
    bool destroying_ = false;
    bool pointerLeft_ = false;             // the pointer left the window and has not come back
    std::optional<QPoint> lastPointerAt_;  // on the desktop, when it came or last moved
    // A layer surface of the card's own Wayland connection, which the window is shown as
    // instead of through XWayland.
    std::unique_ptr<wayland::LayerWindow> layer_;
    // The icon of a card on a layer, where a host on the session bus shows it (tray.cpp).
    std::unique_ptr<StatusNotifierItem> statusNotifier_;
    // Where the click that asks for the menu landed on the desktop, when it is known.
    std::optional<QPoint> menuAt_;
};

// The windows of ours that exist, those being destroyed included.
std::vector<WindowWidget*> WindowsOfOurs();

}  // namespace morvane
