#include <windowsx.h>

#include "runtime/win32/window.h"

namespace morvane {
namespace {

// Where the mouse was on the screen when the message was sent. The message's own point counts
// from where the window was then; a window that follows the mouse has often moved since, and
// counted from its new place the point would run ahead of the mouse by as much again.
POINT CursorOfMessage() {
    const DWORD position = GetMessagePos();
    return POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
}

}  // namespace

// The window follows the mouse itself rather than through the system's move of a title bar:
// that move activates the window, and under Wine an activated window is handed to the X
// window manager, which then raises it on a click, hides it with the desktop shown, and runs
// the move itself, losing a quick drag and finishing it at a later press. Here the window
// moves with every mouse message from the press on, and only a press on its own surface
// starts it: a press on a component goes to the component.
bool Win32Window::OnDragMessage(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (!layout_.movesByOwnSurface) {
                return false;
            }
            const POINT cursor = CursorOfMessage();
            const POINT position = Position();
            dragOffset_ = POINT{cursor.x - position.x, cursor.y - position.y};
            SetCapture(window_);
            OnPointerTakenByDrag();
            return true;
        }
        case WM_MOUSEMOVE:
            if (!dragOffset_) {
                return false;
            }
            if (wParam & MK_LBUTTON) {
                FollowMouse();
            } else {
                ReleaseCapture();  // the release went to another window
            }
            return true;
        case WM_LBUTTONUP:
            if (!dragOffset_) {
                return false;
            }
            FollowMouse();
            ReleaseCapture();  // which ends the drag, below
            return true;
        case WM_CAPTURECHANGED:
            dragOffset_.reset();
            return false;
        default:
            return false;
    }
}

// To where the mouse was at the message. A quick drag may leave the window before it takes the
// mouse, and the moves sent meanwhile go to the windows under the mouse then: the release puts
// the window where the drag ended all the same. A release that went elsewhere too ends the drag
// at the first move without the button.
void Win32Window::FollowMouse() {
    const POINT cursor = CursorOfMessage();
    MoveTo({cursor.x - dragOffset_->x, cursor.y - dragOffset_->y});
}

}  // namespace morvane
