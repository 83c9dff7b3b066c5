// The window runtime on Windows, through user32, gdi32, shell32, comdlg32 and comctl32, with
// the wide (W) functions throughout so that Chinese shows whatever the ANSI code page is.
//
// Implemented, file by file:
//   application.cpp   start-up, window classes, the message loop with the dialog keys, exit,
//                     the primary monitor's work area, the scope that defers destroys while
//                     a handler runs
//   window.cpp        the windows of ours, loaded from their layouts or brought forward, and
//                     the window each was opened for; the window procedure; no activation of
//                     a window without a caption; the event of a window's move
//   components.cpp    components by their names, labels' texts, tab order and focus, Esc
//   frame.cpp         frames and outer size, place, background, icons; pop-ups that are
//                     never activated (topmost tool windows)
//   drag.cpp          a drag on the window's own surface, which the window follows itself
//   timers.cpp        the layout's timers, and those a handler starts to tick once
//   destruction.cpp   destruction deferred until no handler runs; the windows opened for a
//                     window go with it
//   pointer.cpp       the pointer's coming over a window (its frame and its panels as one)
//                     and leaving it (a drag takes it away), whether it is over the window
//                     now (the system's window at the cursor), its moves and left clicks on
//                     the window and its panels, the wheel for the window under the pointer,
//                     in notches
//   screens.cpp       a window moved to a monitor of another resolution takes its scale; a
//                     window that changes of the monitors leave off every one is placed again
//   scale.cpp         layout pixels (96 dpi) to a monitor's device pixels; each monitor's
//                     resolution, and the system's before Windows 8.1
//   panel.cpp         draw panels: a DIB section each at the device's size, text drawn as
//                     TextOutW draws it; a copy onto a shown panel repaints on the screen only
//                     what it changed
//   tick_paint.cpp    a timer's handler paints a shown panel's change at once, not invalidated
//   text_cache.cpp    a text written again on the colour it was kept on: a copy of its pixels
//   fonts.cpp         font records, points to layout pixels, the message font at a resolution
//   card_faces.cpp    the card's built-in faces, loaded for the process alone, drawn where the
//                     system lacks the face that a layout names
//   controls.cpp      labels, etched separators, push buttons
//   picker.cpp        drop-down colour pickers: common colours, and ChooseColorW for any other
//   menu.cpp          the pop-up menu at the cursor
//   tray.cpp          the notification-area icon, held by the hidden owner, added again when
//                     the shell makes the notification area anew; a right click where the
//                     shell takes no icon; another start's request to end, which the hidden
//                     owner receives
//   message_box.cpp   message boxes and the fatal error
//   desktop.cpp       the window as a child of the program manager, above the desktop icons;
//                     made anew when Explorer's end takes it away with the program manager;
//                     without one, a top-level window below all others until one comes
// Not yet:
//   - Under Wine, which has no program manager, the card still lies above the windows of other
//     programs: Wine maps a window that it keeps from the X window manager above all the
//     manager's windows and never lowers it, and asks the manager to keep none below. (One
//     that it hands over, once activated, is raised by a click and hidden with the desktop.)
//   - A window made anew after Explorer ended is placed as its creation places it, not where
//     the user had dragged it.
//   - The message font is taken once a resolution for the life of the process: a change of
//     it in the system's settings shows from the next start on.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "runtime/ui.h"
#include "runtime/win32/application.h"
#include "runtime/win32/exit_request.h"
#include "runtime/win32/panel.h"
#include "runtime/win32/scale.h"
#include "runtime/win32/window.h"

namespace morvane {
namespace {

bool started = false;
bool loopRunning = false;
int handlerDepth = 0;
UINT taskbarCreated = 0;
UINT exitRequest = 0;

bool RegisterClasses() {
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = Win32Window::Procedure;
    window.hInstance = Instance();
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window.lpszClassName = kWindowClass;
    WNDCLASSEXW hiddenOwner{};
    hiddenOwner.cbSize = sizeof hiddenOwner;
    hiddenOwner.lpfnWndProc = Win32Window::HiddenOwnerProcedure;
    hiddenOwner.hInstance = Instance();
    hiddenOwner.lpszClassName = kHiddenOwnerClass;
    return RegisterClassExW(&window) != 0 && RegisterClassExW(&hiddenOwner) != 0 &&
           RegisterPanelClass();
}

}  // namespace

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

bool RuntimeStarted() {
    return started;
}

UINT TaskbarCreatedMessage() {
    return taskbarCreated;
}

UINT ExitRequestMessage() {
    return exitRequest;
}

void InitialiseRuntime(int&, char**) {
    if (started) {
        return;
    }
    // Common controls 6, which the manifest asks for, draw the controls in the system's style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    exitRequest = RegisterWindowMessageW(kExitRequestMessageName);
    started = RegisterClasses();
}

HandlerScope::HandlerScope() {
    ++handlerDepth;
}

HandlerScope::~HandlerScope() {
    if (--handlerDepth == 0) {
        DestroyRequestedWindows();
    }
}

bool HandlerScope::Active() {
    return handlerDepth > 0;
}

void DispatchOneMessage(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    const Win32Window* window = Win32Window::FromHandle(root);
    Win32Window::WatchPointer(message);
    if (window && window->UsesDialogKeys() && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void RunMessageLoop() {
    if (WindowsOfOurs().empty()) {
        return;
    }
    loopRunning = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchOneMessage(message);
    }
    loopRunning = false;
}

void EndMessageLoop() {
    if (loopRunning) {
        PostQuitMessage(0);
    }
}

void EndProcess(int exitCode) {
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(exitCode));
}

// The work area leaves out the task bar and any other bar docked at the monitor's edges; in
// layout pixels at that monitor's scale.
Rect PrimaryWorkArea() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR primary = PrimaryMonitor();
    if (!GetMonitorInfoW(primary, &info)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    }
    return Scale(MonitorDpi(primary)).ToLayout(info.rcWork);
}

}  // namespace morvane
