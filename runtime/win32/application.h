#pragma once

#include <windows.h>

namespace morvane {

// What the backend's files share: the module, its window classes and private messages, the
// loop's own way of dispatching, and how handlers are run.

HINSTANCE Instance();
bool RuntimeStarted();

inline constexpr wchar_t kWindowClass[] = L"MorvaneWindow";
inline constexpr wchar_t kPanelClass[] = L"MorvanePanel";
inline constexpr wchar_t kHiddenOwnerClass[] = L"MorvaneOwner";

inline constexpr UINT kDestroyMessage = WM_APP + 1;  // a deferred destroy is due
inline constexpr UINT kTrayMessage = WM_APP + 2;     // the notification-area icon's events

// What the shell broadcasts to every top-level window when it has made the notification area
// anew, as after a restart of Explorer.
UINT TaskbarCreatedMessage();

// What another start of the same executable posts to the window's hidden owner to ask the
// program to end (see runtime/win32/exit_request.h).
UINT ExitRequestMessage();

// One message as the loop handles it: Tab, Shift+Tab and Esc for windows with a tab order.
void DispatchOneMessage(MSG& message);

// Ends RunMessageLoop once the current message is handled; outside the loop it does nothing,
// so that no later dialog or menu finds the loop already told to quit.
void EndMessageLoop();

// Runs a handler, or a modal loop that may run handlers, such as a menu or a dialog. While one
// runs, no window is destroyed: a window whose destruction was asked for meanwhile goes when
// the outermost one has returned, so that no handler finds its window gone under it.
class HandlerScope {
  public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    static bool Active();
};

}  // namespace morvane
