#include "runtime/win32/window.h"

namespace morvane {

// The card belongs to the desktop as a child of the program manager: below every top-level
// window, and still there when all of them are minimised. Among the program manager's own
// children it lies on top, above the desktop's icon view (SHELLDLL_DefView) and, where the
// wallpaper is a child too (WorkerW, as from Windows 11 24H2), above that.
void Win32Window::StayOnDesktop() {
    const HWND desktop = FindWindowW(L"Progman", nullptr);
    if (!desktop) {
        return;  // no program manager: the window stays a top-level one where it is
    }
    RECT outer{};
    GetWindowRect(window_, &outer);
    // A child, not a pop-up with a parent: coordinates and clipping are then the parent's.
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    SetWindowLongW(window_, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    if (!SetParent(window_, desktop)) {
        SetWindowLongW(window_, GWL_STYLE, style);
        return;
    }
    onDesktop_ = true;
    // The place on the screen stays, whatever corner of it the program manager starts at.
    POINT position{outer.left, outer.top};
    ScreenToClient(desktop, &position);
    SetWindowPos(window_, HWND_TOP, position.x, position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Explorer may raise its icon view or the wallpaper among its children later on, as when the
// wallpaper changes; the card rises above them again at its next tick.
void Win32Window::KeepAboveDesktopIcons() {
    if (onDesktop_ && GetWindow(window_, GW_HWNDPREV)) {
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Window::KeepOnTopOfSiblings(WINDOWPOS& position) const {
    if (onDesktop_ && !(position.flags & SWP_NOZORDER)) {
        position.hwndInsertAfter = HWND_TOP;
    }
}

}  // namespace morvane
