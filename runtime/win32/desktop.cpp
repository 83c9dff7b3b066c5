#include "runtime/win32/window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/win32/application.h"

namespace morvane {
namespace {

// When Explorer ends, the program manager goes, and its children with it: the window of
// ours too, although the program did not ask for it. Made anew a second later, when that
// program manager is surely gone, it shows at its place as a top-level window until Explorer
// has made a new one.
constexpr UINT kReplacementDelayMs = 1000;

// The windows to be made anew: the timer that makes each, and its layout.
std::vector<std::pair<UINT_PTR, WindowLayout>> replacements;

}  // namespace

// The card belongs to the desktop as a child of the program manager: below every top-level
// window, and still there when all of them are minimised. Among the program manager's own
// children it lies on top, above the desktop's icon view (SHELLDLL_DefView) and, where the
// wallpaper is a child too (WorkerW, as from Windows 11 24H2), above that.
//
// Without a program manager (under Wine, or while Explorer is not the shell or restarts) the
// window stays a top-level one where it is, at the bottom of the stacking order, and goes to
// the program manager at the first tick that finds one.
void Win32Window::StayOnDesktop() {
    const HWND desktop = FindWindowW(L"Progman", nullptr);
    if (!desktop) {
        returnsToDesktop_ = true;
        // An owned window lies above its owner: the hidden owner goes to the bottom first.
        for (const HWND lowered : {hiddenOwner_, window_}) {
            SetWindowPos(lowered, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return;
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
// wallpaper changes; the card rises above them again at its next tick. A card that found no
// program manager, or was made anew after Explorer ended, goes to the program manager at the
// first tick that finds one. A card
// dragged to a monitor of another resolution takes that monitor's scale at its next tick, so
// that the repaint of the tick draws it anew at once.
void Win32Window::KeepOnDesktop() {
    if (returnsToDesktop_ && !onDesktop_) {
        StayOnDesktop();
    } else if (onDesktop_ && GetWindow(window_, GW_HWNDPREV)) {
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (onDesktop_) {
        FollowMonitorScale();
    }
}

bool Win32Window::ReplaceIfTakenAway() const {
    if (destroyAsked_ || !onDesktop_) {
        return false;
    }
    const UINT_PTR timer = SetTimer(nullptr, 0, kReplacementDelayMs, MakeReplacement);
    if (timer == 0) {
        return false;
    }
    replacements.emplace_back(timer, layout_);
    return true;
}

bool Win32Window::ReplacementsDue() {
    return !replacements.empty();
}

// The window made as at its loading, its creation handler run again: the card adds its icon,
// which the new notification area takes once Explorer announces it, and asks for the program
// manager again.
void CALLBACK Win32Window::MakeReplacement(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const auto due =
        std::ranges::find(replacements, timer, &std::pair<UINT_PTR, WindowLayout>::first);
    if (due == replacements.end()) {
        return;
    }
    const WindowLayout layout = std::move(due->second);
    replacements.erase(due);
    if (auto* window = static_cast<Win32Window*>(LoadWindow(layout))) {
        window->returnsToDesktop_ = true;
    } else if (WindowsOfOurs().empty() && replacements.empty()) {
        EndMessageLoop();  // nothing could be made again, and no window is left
    }
}

// On the program manager the window lies above its siblings; waiting for one, it and its
// hidden owner lie below every other top-level window, whatever asks to raise them.
void Win32Window::KeepInItsPlaceAmongSiblings(HWND moved, WINDOWPOS& position) const {
    if (position.flags & SWP_NOZORDER) {
        return;
    }
    if (onDesktop_) {
        if (moved == window_) {
            position.hwndInsertAfter = HWND_TOP;
        }
    } else if (returnsToDesktop_) {
        position.hwndInsertAfter = HWND_BOTTOM;
    }
}

}  // namespace morvane
