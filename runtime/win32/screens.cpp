#include "runtime/win32/window.h"

#include "runtime/win32/application.h"
#include "runtime/win32/controls.h"
#include "runtime/win32/panel.h"
#include "runtime/win32/picker.h"

namespace morvane {
namespace {

// Monitors change in bursts (one goes, the others move, the task bar follows, Explorer sizes
// the program manager to the new desktop): the window looks at where it lies once the system
// has been quiet about them for this long.
constexpr UINT kScreensSettleMs = 500;
constexpr UINT_PTR kScreensSettledTimer = 1;  // of the hidden owner

LONG WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}

LONG HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

bool LiesOnOneMonitor(const RECT& outer) {
    // A monitor that holds all of the window is the one that holds most of it.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromRect(&outer, MONITOR_DEFAULTTONULL);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) {
        return false;
    }
    RECT shown{};
    IntersectRect(&shown, &outer, &info.rcMonitor);
    return EqualRect(&shown, &outer) != 0;
}

}  // namespace

void Win32Window::SetOuterRect(const RECT& screenRect) {
    POINT corner{screenRect.left, screenRect.top};
    if (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) {
        ScreenToClient(GetParent(window_), &corner);
    }
    SetWindowPos(window_, nullptr, corner.x, corner.y, WidthOf(screenRect), HeightOf(screenRect),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::UseScale(const Scale& scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    for (Component& component : components_) {
        if (component.panel) {
            component.panel->SetScale(scale);
        } else if (component.picker) {
            component.picker->Place(scale);
        } else {
            PlaceControl(component.handle, *component.layout, scale);
        }
    }
    SetIcons();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The system moved a top-level window to a monitor of another resolution, or changed the
// monitor's: the layout at the new scale, in the rectangle that the system suggests, which
// keeps the window under the mouse that drags it.
void Win32Window::OnDpiChanged(UINT dpi, const RECT& suggested) {
    UseScale(Scale(dpi));
    SetOuterRect(suggested);
}

void Win32Window::RescaleInPlace(const Scale& scale) {
    if (scale == scale_) {
        return;
    }
    RECT outer{};
    GetWindowRect(window_, &outer);
    UseScale(scale);
    const SIZE size = OuterSize(scale);
    SetOuterRect({outer.left, outer.top, outer.left + size.cx, outer.top + size.cy});
    RememberPlace();
}

// A child of the program manager hears of no change of resolution: it follows the monitor that
// holds most of it by itself.
void Win32Window::FollowMonitorScale() {
    RECT outer{};
    GetWindowRect(window_, &outer);
    RescaleInPlace(Scale(DpiAt(outer)));
}

bool Win32Window::HandleScreenMessage(UINT message, WPARAM wParam) {
    // A change of the work area alone leaves the window where it is, as when a task bar now
    // covers it: only a window that the monitors no longer hold is placed again. But a monitor
    // that goes may announce itself by the work area first.
    const bool screensChanged =
        message == WM_DISPLAYCHANGE || (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA);
    if (screensChanged) {
        SetTimer(hiddenOwner_, kScreensSettledTimer, kScreensSettleMs, nullptr);
        return false;
    }
    if (message == WM_TIMER && wParam == kScreensSettledTimer) {
        KillTimer(hiddenOwner_, kScreensSettledTimer);
        OnScreensSettled();
        return true;
    }
    return false;
}

void Win32Window::OnScreensSettled() {
    if (IsBeingDestroyed()) {
        return;
    }
    if (onDesktop_) {
        FollowMonitorScale();
    }
    // A window that the system moved to keep it on a smaller screen goes by where it was put.
    RECT outer{};
    GetWindowRect(window_, &outer);
    if (!layout_.onOffScreen ||
        (LiesOnOneMonitor(outer) && LiesOnOneMonitor(placed_.value_or(outer)))) {
        return;
    }
    // The window goes by the primary monitor's work area, at that monitor's scale.
    RescaleInPlace(Scale(MonitorDpi(PrimaryMonitor())));
    const HandlerScope handler;
    layout_.onOffScreen(*this);
}

}  // namespace morvane
