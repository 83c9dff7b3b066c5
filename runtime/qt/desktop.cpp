#include "runtime/qt/desktop.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/qt/wayland/layer_window.h"
#include "runtime/qt/window.h"

namespace morvane {
namespace {

constexpr std::uint32_t kAllWorkspaces = 0xFFFFFFFF;

void ListenToRootProperties() {
    xcb_connection_t* connection = x11::Connection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, x11::Root()), nullptr),
        &std::free);
    const std::uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, x11::Root(), XCB_CW_EVENT_MASK, &mask);
}

// The type and states a window manager reads when it maps a window.
void MarkAsDesktopWindow(x11::WindowId window) {
    x11::SetListProperty(window, x11::Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                         {x11::Atom("_NET_WM_WINDOW_TYPE_DESKTOP")});
    x11::AddStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                            "_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY"});
    x11::SetListProperty(window, x11::Atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, {kAllWorkspaces});
}

}  // namespace

DesktopStacking::DesktopStacking(x11::WindowId window)
    : window_(window),
      stackingProperty_(x11::Atom("_NET_CLIENT_LIST_STACKING")),
      typeProperty_(x11::Atom("_NET_WM_WINDOW_TYPE")),
      desktopType_(x11::Atom("_NET_WM_WINDOW_TYPE_DESKTOP")) {
    ListenToRootProperties();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopStacking::~DesktopStacking() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopStacking::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == x11::Root() && change->atom == stackingProperty_) {
            RiseAboveOtherDesktopWindows();
        }
    }
    return false;
}

void DesktopStacking::RiseAboveOtherDesktopWindows() {
    // Bottom to top; the desktop windows come first, the normal ones after them.
    const auto stacking = x11::ListProperty(x11::Root(), stackingProperty_, XCB_ATOM_WINDOW);
    const auto ours = std::ranges::find(stacking, window_);
    if (ours == stacking.end() || ours + 1 == stacking.end()) {
        return;
    }
    const auto type = x11::ListProperty(*(ours + 1), typeProperty_, XCB_ATOM_ATOM);
    if (std::ranges::find(type, desktopType_) == type.end()) {
        return;
    }
    // A raise request: the window manager keeps the window in the desktop layer.
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x11::Connection(), window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(x11::Connection());
}

// A compositor's layer below the windows is the desktop on Wayland; where it has none, the
// window manager of XWayland decides, and some (sway's) keep no window below the others.
void WindowWidget::StayOnDesktop() {
    if ((layer_ = wayland::LayerWindow::Make(*this, wayland::Layer::kBottom,
                                             layout_.movesByOwnSurface))) {
        return;
    }
    if (x11::Connection() && !x11::IsSupported("_NET_WM_STATE_BELOW")) {
        std::fputs(
            "morvane: this desktop's window manager cannot keep the card below other "
            "windows\n",
            stderr);
    }
    const bool shown = isVisible();
    if (shown) {
        hide();  // a window manager reads the window type only when it maps the window
    }
    setWindowFlag(Qt::FramelessWindowHint);
    if (x11::Connection()) {
        const auto id = static_cast<x11::WindowId>(winId());
        // What the marking and the stacking below ask for, interned in one round trip.
        x11::Atoms({"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_STATE",
                    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW",
                    "_NET_WM_STATE_STICKY", "_NET_WM_DESKTOP", "_NET_CLIENT_LIST_STACKING"});
        MarkAsDesktopWindow(id);
        xcb_flush(x11::Connection());
        desktop_ = std::make_unique<DesktopStacking>(id);
    }
    if (shown) {
        show();
    }
}

}  // namespace morvane
