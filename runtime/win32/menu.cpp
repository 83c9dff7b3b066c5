#include <string>

#include "runtime/win32/application.h"
#include "runtime/win32/scale.h"
#include "runtime/win32/window.h"
#include "runtime/windows/wide.h"

namespace morvane {

// Built afresh on every call from the layout's commands; the holding entry itself never
// shows. The menu belongs to the hidden owner, a top-level window that can be the foreground
// one: only then does a click elsewhere close the menu. The chosen command runs once the
// menu has closed.
void Win32Window::PopUpMenu() {
    if (!layout_.menu) {
        return;
    }
    const HandlerScope modal;  // the menu's loop runs timers meanwhile
    const HMENU menu = CreatePopupMenu();
    UINT_PTR id = 1;
    for (const MenuCommandLayout& command : layout_.menu->commands) {
        AppendMenuW(menu, MF_STRING, id++, WideFromUtf8(command.caption).c_str());
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // Three layout pixels at the scale of the monitor under the cursor.
    const int offset =
        Scale(MonitorDpi(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST))).ToDevice(3);
    SetForegroundWindow(hiddenOwner_);
    const auto chosen = static_cast<UINT_PTR>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       cursor.x + offset, cursor.y + offset, 0, hiddenOwner_, nullptr));
    PostMessageW(hiddenOwner_, WM_NULL, 0, 0);  // lets the menu close at once when it is left
    DestroyMenu(menu);
    if (chosen == 0) {
        return;
    }
    if (const WindowHandler onClick = layout_.menu->commands[chosen - 1].onClick) {
        onClick(*this);
    }
}

}  // namespace morvane
