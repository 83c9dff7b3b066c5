#include <windowsx.h>

#include "runtime/win32/window.h"

namespace morvane {

// The window follows the mouse itself rather than through the system's move of a title bar:
// that move activates the window, and under Wine an activated window is handed to the X
// window manager, which then raises it on a click, hides it with the desktop shown, and runs
// the move itself, losing a quick drag and finishing it at a later press. Here the window
// moves with every mouse message from the press on, and only a press on its own surface
// starts it: a press on a component goes to the component.
bool Win32Window::OnDragMessage(UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (!layout_.movesByOwnSurface) {
                return false;
            }
            POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window_, &cursor);
            const POINT position = Position();
            dragOffset_ = POINT{cursor.x - position.x, cursor.y - position.y};
            SetCapture(window_);
            OnPointerTakenByDrag();
            return true;
        }
        case WM_MOUSEMOVE: {
            if (!dragOffset_) {
                return false;
            }
            POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window_, &cursor);
            MoveTo({cursor.x - dragOffset_->x, cursor.y - dragOffset_->y});
            return true;
        }
        case WM_LBUTTONUP:
            if (!dragOffset_) {
                return false;
            }
            ReleaseCapture();  // which ends the drag, below
            return true;
        case WM_CAPTURECHANGED:
            dragOffset_.reset();
            return false;
        default:
            return false;
    }
}

}  // namespace morvane
