// The pointer over a window: its coming, its going, its moves, clicks and the wheel, for the
// layout's handlers, and whether it is over the window now.
//
// The system tells of the pointer window by window: the window's own surface, and each panel
// a child window of its own. So the messages of every part are seen before they are
// dispatched; the system reports the leaving of one part at a time, and only when the pointer
// lies outside every part has it left the window. The wheel goes to the window under the pointer,
// which a pop-up that is never activated needs: the system sends it to the window with the focus.

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "runtime/win32/application.h"
#include "runtime/win32/window.h"

namespace morvane {
namespace {

Win32Window* UnderPointer(POINT screenPoint) {
    return Win32Window::Containing(WindowFromPoint(screenPoint));
}

}  // namespace

// Asked of the system rather than of the messages seen: a menu's own loop takes the pointer's
// messages, and a window that the pointer leaves meanwhile is never told.
bool Win32Window::HasPointer() const {
    POINT cursor{};
    return GetCursorPos(&cursor) && UnderPointer(cursor) == this;
}

Win32Window* Win32Window::Containing(HWND handle) {
    const HWND desktop = GetDesktopWindow();
    for (HWND part = handle; part && part != desktop; part = GetAncestor(part, GA_PARENT)) {
        if (Win32Window* window = FromHandle(part)) {
            return window;
        }
    }
    return nullptr;
}

void Win32Window::WatchPointer(const MSG& message) {
    switch (message.message) {
        case WM_MOUSEMOVE:
            if (Win32Window* window = Containing(message.hwnd)) {
                window->OnPointerMoved(message.hwnd);
                window->OnPointerMessage(message);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            if (Win32Window* window = Containing(message.hwnd)) {
                window->OnPointerMessage(message);
            }
            break;
        case WM_MOUSELEAVE:
            if (Win32Window* window = Containing(message.hwnd)) {
                window->OnPointerLeftPart();
            }
            break;
        case WM_MOUSEWHEEL: {
            const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            if (Win32Window* window = UnderPointer(point)) {
                window->OnWheel(GET_WHEEL_DELTA_WPARAM(message.wParam));
            }
            break;
        }
        default:
            break;
    }
}

void Win32Window::TrackPointerPart(HWND part) {
    pointerPart_ = part;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, part, 0};
    TrackMouseEvent(&track);
}

void Win32Window::OnPointerMoved(HWND over) {
    if (over == pointerPart_ || dragOffset_) {
        return;
    }
    const bool entering = pointerPart_ == nullptr;
    TrackPointerPart(over);
    if (entering && layout_.onPointerEnter && !IsBeingDestroyed()) {
        const HandlerScope handler;
        layout_.onPointerEnter(*this);
    }
}

// The pointer left one part: for another of the window, whose first move tracks it, or for
// somewhere else.
void Win32Window::OnPointerLeftPart() {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (UnderPointer(cursor) == this) {
        TrackPointerPart(WindowFromPoint(cursor));
        return;
    }
    LeftByPointer();
}

// A drag takes the pointer for the window's move, as an X window manager's move grabs it: the
// pointer has left the window until the drag ends and it moves over the window again, where
// it has then come back.
void Win32Window::OnPointerTakenByDrag() {
    if (pointerPart_) {
        LeftByPointer();
    }
}

void Win32Window::LeftByPointer() {
    pointerPart_ = nullptr;
    clickPressed_ = false;
    if (layout_.onPointerLeave && !IsBeingDestroyed()) {
        const HandlerScope handler;
        layout_.onPointerLeave(*this);
    }
}

// The window's own surface and its draw panels: a press on a button or a picker is theirs.
bool Win32Window::IsPointerSurface(HWND part) const {
    return part == window_ || std::ranges::any_of(components_, [part](const Component& component) {
               return component.panel && component.handle == part;
           });
}

// A press and a release on the window, the pointer over it between them, make a click: the
// release of a press elsewhere makes none, nor one after the pointer left the window.
void Win32Window::OnPointerMessage(const MSG& message) {
    const bool onSurface = IsPointerSurface(message.hwnd) && !IsBeingDestroyed();
    PointHandler handler = nullptr;
    switch (message.message) {
        case WM_MOUSEMOVE:
            handler = layout_.onPointerMove;
            break;
        case WM_LBUTTONDOWN:
            clickPressed_ = onSurface && layout_.onClick;
            return;
        case WM_LBUTTONUP:
            handler = std::exchange(clickPressed_, false) ? layout_.onClick : nullptr;
            break;
        default:
            return;
    }
    if (!handler || !onSurface) {
        return;
    }
    POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    MapWindowPoints(message.hwnd, HWND_DESKTOP, &point, 1);
    // The system sends a move also when a window opens or closes under a pointer that stays,
    // and the window's own moves while a drag takes it along.
    if (message.message == WM_MOUSEMOVE) {
        const bool moved = !lastMove_ || lastMove_->x != point.x || lastMove_->y != point.y;
        lastMove_ = point;
        if (!moved || dragOffset_) {
            return;
        }
    }
    const POINT outer = Position();
    const HandlerScope scope;
    handler(*this, scale_.LayoutPixelOf(point.x - outer.x),
            scale_.LayoutPixelOf(point.y - outer.y));
}

void Win32Window::OnWheel(int delta) {
    if (!layout_.onWheel) {
        return;
    }
    wheelRemainder_ += delta;
    const int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ -= notches * WHEEL_DELTA;
    if (notches != 0 && !IsBeingDestroyed()) {
        const HandlerScope handler;
        layout_.onWheel(*this, notches);
    }
}

}  // namespace morvane
