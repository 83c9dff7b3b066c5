#include "runtime/win32/window.h"

#include <algorithm>
#include <utility>

#include "runtime/win32/application.h"
#include "runtime/win32/colour.h"
#include "runtime/win32/tray.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

struct FrameStyle {
    DWORD style;
    DWORD extendedStyle;
};

// A dialog's fixed frame: a caption with only a close box, no sizing border.
FrameStyle StyleFor(const WindowLayout& layout) {
    FrameStyle frame{WS_CLIPCHILDREN, 0};
    switch (layout.frame) {
        case WindowFrame::None:
            frame.style |= WS_POPUP;
            break;
        case WindowFrame::FixedDialog:
            frame.style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
            break;
    }
    if (layout.taskbarButton) {
        frame.extendedStyle |= WS_EX_APPWINDOW;
    }
    if (layout.popUp) {
        // Above every window, never activated by a click, and out of the task bar and Alt+Tab.
        frame.extendedStyle |= WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    }
    return frame;
}

}  // namespace

bool Win32Window::CreateSystemWindows() {
    // The hidden owner is a real top-level window: a message-only window would miss the
    // shell's broadcasts.
    hiddenOwner_ = CreateWindowExW(WS_EX_TOOLWINDOW, kHiddenOwnerClass, L"", WS_POPUP, 0, 0, 0, 0,
                                   nullptr, nullptr, Instance(), this);
    if (!hiddenOwner_) {
        return false;
    }
    SetBackgroundColour(layout_.background ? *layout_.background
                                           : static_cast<Colour>(GetSysColor(COLOR_BTNFACE)));
    const FrameStyle frame = StyleFor(layout_);
    // Centred where windows go: on the primary monitor, clear of its task bar, at its scale.
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    GetMonitorInfoW(PrimaryMonitor(), &primary);
    const RECT& area = primary.rcWork;
    scale_ = Scale(MonitorDpi(PrimaryMonitor()));
    const SIZE outer = OuterSize(scale_);
    window_ =
        CreateWindowExW(frame.extendedStyle, kWindowClass, WideFromUtf8(layout_.title).c_str(),
                        frame.style, area.left + (area.right - area.left - outer.cx) / 2,
                        area.top + (area.bottom - area.top - outer.cy) / 2, outer.cx, outer.cy,
                        layout_.taskbarButton ? nullptr : hiddenOwner_, nullptr, Instance(), this);
    if (!window_) {
        DestroyWindow(hiddenOwner_);
        return false;
    }
    return true;
}

// The layout's outer size at a scale. A frame need not grow as much as its window does (Wine
// scales the caption only): its client area still holds the layout's components at that
// scale, as the layout's own client area holds them at 96 dots per inch.
SIZE Win32Window::OuterSize(const Scale& scale) const {
    SIZE outer{scale.ToDevice(layout_.width), scale.ToDevice(layout_.height)};
    if (layout_.frame == WindowFrame::None) {
        return outer;
    }
    const FrameStyle frame = StyleFor(layout_);
    const RECT atLayout = FrameAt(frame.style, frame.extendedStyle, kLayoutDpi);
    const RECT atScale = FrameAt(frame.style, frame.extendedStyle, scale.Dpi());
    const auto widthOf = [](const RECT& rect) { return rect.right - rect.left; };
    const auto heightOf = [](const RECT& rect) { return rect.bottom - rect.top; };
    outer.cx = std::max<LONG>(outer.cx,
                              scale.ToDevice(layout_.width - widthOf(atLayout)) + widthOf(atScale));
    outer.cy = std::max<LONG>(
        outer.cy, scale.ToDevice(layout_.height - heightOf(atLayout)) + heightOf(atScale));
    return outer;
}

// Positions are those of the outer rectangle on the screen, for a child of the program manager
// too: the work area that places a window is the screen's, and the program manager need not
// start at the screen's corner (a monitor left of the primary one makes its left negative).
POINT Win32Window::Position() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    return {outer.left, outer.top};
}

void Win32Window::MoveTo(POINT position) {
    if (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) {
        ScreenToClient(GetParent(window_), &position);
    }
    SetWindowPos(window_, nullptr, position.x, position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RememberPlace();
}

void Win32Window::RememberPlace() {
    RECT outer{};
    GetWindowRect(window_, &outer);
    placed_ = outer;
}

Rect Win32Window::LayoutRect() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    return scale_.ToLayout(outer);
}

int Win32Window::Left() const {
    return LayoutRect().x;
}

int Win32Window::Top() const {
    return LayoutRect().y;
}

int Win32Window::Width() const {
    return LayoutRect().width;
}

int Win32Window::Height() const {
    return LayoutRect().height;
}

void Win32Window::SetLeft(int left) {
    MoveTo({scale_.ToDevice(left), Position().y});
}

void Win32Window::SetTop(int top) {
    MoveTo({Position().x, scale_.ToDevice(top)});
}

void Win32Window::SetBackgroundColour(Colour colour) {
    if (background_ && colour == backgroundColour_) {
        return;
    }
    if (background_) {
        DeleteObject(background_);
    }
    backgroundColour_ = colour;
    background_ = CreateSolidBrush(ToColorRef(colour));
    if (window_) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

// The icons' sizes follow the window's resolution; those they replace go once the window
// holds the new ones.
void Win32Window::SetIcons() {
    if (layout_.icon.empty()) {
        return;
    }
    const HICON oldBig =
        std::exchange(bigIcon_, IconFromIco(layout_.icon, SystemMetricAt(SM_CXICON, scale_.Dpi())));
    const HICON oldSmall = std::exchange(
        smallIcon_, IconFromIco(layout_.icon, SystemMetricAt(SM_CXSMICON, scale_.Dpi())));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    for (const HICON replaced : {oldBig, oldSmall}) {
        if (replaced) {
            DestroyIcon(replaced);
        }
    }
}

}  // namespace morvane
