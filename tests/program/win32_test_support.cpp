#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "config/colour_scheme.h"
#include "runtime/win32/application.h"
#include "runtime/win32/window.h"
#include "runtime/windows/wide.h"
#include "tests/program/ui_test_support.h"
#include "tests/win32/win32_runtime_test.h"

namespace morvane::test {

namespace fs = std::filesystem;

namespace {

struct LaterAction {
    ULONGLONG due;
    std::function<void()> action;
};

std::map<UINT_PTR, LaterAction> laterActions;

void CALLBACK RunLaterAction(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto node = laterActions.extract(id);
    if (!node.empty()) {
        node.mapped().action();
    }
}

Win32Window& Native(Window& window) {
    return dynamic_cast<Win32Window&>(window);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchOneMessage(message);
    }
}

bool HasClass(HWND window, const wchar_t* windowClass) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return _wcsicmp(name, windowClass) == 0;
}

struct ClassSearch {
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK FindShownOfClass(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<ClassSearch*>(data);
    if (IsWindowVisible(window) && HasClass(window, search.windowClass)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A shown top-level window of this thread with that system class: a menu (#32768) or a
// message box (#32770).
HWND ShownWindowOfClass(const wchar_t* windowClass) {
    ClassSearch search{windowClass, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindShownOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks for the window from a timer, which the menu's or the box's own loop runs.
void WhenShown(const wchar_t* windowClass, std::function<void(HWND)> act, int triesLeft = 300) {
    Later(10, [windowClass, act = std::move(act), triesLeft]() mutable {
        if (const HWND window = ShownWindowOfClass(windowClass)) {
            act(window);
        } else if (triesLeft > 0) {
            WhenShown(windowClass, std::move(act), triesLeft - 1);
        } else {
            ADD_FAILURE() << "no window of class " << NarrowFromWide(windowClass) << " opened";
        }
    });
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return NarrowFromWide(text);
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

void PostKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

}  // namespace

void DestroyAllWindows() {
    // Nothing a test left waiting reaches the next one.
    for (const auto& [id, action] : laterActions) {
        KillTimer(nullptr, id);
    }
    laterActions.clear();
    for (Win32Window* window : std::vector<Win32Window*>(WindowsOfOurs())) {
        window->Destroy();
    }
    DestroyRequestedWindows();
    Pump();
}

void ProcessDeferredDestroys() {
    MSG message;
    while (PeekMessageW(&message, nullptr, kDestroyMessage, kDestroyMessage, PM_REMOVE)) {
        DispatchOneMessage(message);
    }
}

// Waits, a second at most, until the actions that were due when it was called have run.
void ProcessEvents() {
    const ULONGLONG now = GetTickCount64();
    const auto waiting = [now] {
        return std::ranges::any_of(laterActions,
                                   [now](const auto& entry) { return entry.second.due <= now; });
    };
    Pump();
    for (int round = 0; round < 100 && waiting(); ++round) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
}

void Later(int milliseconds, std::function<void()> action) {
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), RunLaterAction);
    laterActions[id] = {GetTickCount64() + static_cast<ULONGLONG>(milliseconds), std::move(action)};
}

void ProcessEventsFor(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        Pump();
    }
    Pump();
}

namespace {

POINT MiddleOf(Window& window) {
    RECT rect{};
    GetWindowRect(Native(window).Handle(), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The pointer as a hand moves it: the system then tells the windows of it.
void MovePointerTo(POINT point) {
    SetCursorPos(point.x, point.y);
    ProcessEventsFor(50);
}

}  // namespace

void PointerEnters(Window& window) {
    MovePointerTo(MiddleOf(window));
}

// Down to the screen's bottom-left corner, clear of the card and its month in the top right.
void PointerLeaves(Window&) {
    MovePointerTo({GetSystemMetrics(SM_XVIRTUALSCREEN),
                   GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1});
}

namespace {

POINT OnScreen(Window& window, int x, int y) {
    RECT outer{};
    GetWindowRect(Native(window).Handle(), &outer);
    const Scale& scale = Native(window).CurrentScale();
    return {outer.left + scale.ToDevice(x), outer.top + scale.ToDevice(y)};
}

}  // namespace

void PointerMovesTo(Window& window, int x, int y) {
    MovePointerTo(OnScreen(window, x, y));
}

// The buttons as the mouse presses them: the system sends them to the window under the pointer.
void ClickAt(Window& window, int x, int y) {
    MovePointerTo(OnScreen(window, x, y));
    INPUT buttons[2] = {};
    buttons[0].type = buttons[1].type = INPUT_MOUSE;
    buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, buttons, sizeof buttons[0]);
    ProcessEventsFor(50);
}

void TurnWheel(Window& window, int notches) {
    const POINT middle = MiddleOf(window);
    PostMessageW(Native(window).Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                 MAKELPARAM(middle.x, middle.y));
    Pump();
}

int CountWindows(std::string_view layoutName) {
    return static_cast<int>(std::ranges::count_if(WindowsOfOurs(), [&](const Win32Window* window) {
        return window->Layout().name == layoutName;
    }));
}

bool IsShown(Window& window, std::string_view component) {
    const HWND handle = Native(window).ComponentHandle(component);
    return handle != nullptr && IsWindowVisible(handle);
}

void Click(Window& window, std::string_view button) {
    SendMessageW(Native(window).ComponentHandle(button), BM_CLICK, 0, 0);
    ProcessDeferredDestroys();
}

void Press(Window& window, Key key) {
    const HWND focus = GetFocus();
    const HWND own = Native(window).Handle();
    PostKey(focus && (focus == own || IsChild(own, focus)) ? focus : own,
            key == Key::Escape ? VK_ESCAPE : VK_TAB);
    Pump();
    ProcessDeferredDestroys();
}

void Focus(Window& window, std::string_view component) {
    SetActiveWindow(Native(window).Handle());
    SetFocus(Native(window).ComponentHandle(component));
}

// A component may take the focus with a window of its own inside it.
std::string FocusedComponent(Window& window) {
    const HWND own = Native(window).Handle();
    for (HWND focused = GetFocus(); focused; focused = GetParent(focused)) {
        if (GetParent(focused) == own) {
            return std::string(Native(window).ComponentName(focused));
        }
    }
    return {};
}

// The window's own background, then each shown child on it from the bottom up, each drawn by
// its own painting code into one bitmap.
Picture Screenshot(Window& window) {
    const HWND own = Native(window).Handle();
    const SIZE size = ClientSize(own);
    const MemoryBitmap bitmap(size);
    SendMessageW(own, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap.Dc()), 0);
    std::vector<HWND> children = ChildrenOf(own);
    std::ranges::reverse(children);
    for (HWND child : children) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(HWND_DESKTOP, own, reinterpret_cast<POINT*>(&place), 2);
        SetViewportOrgEx(bitmap.Dc(), place.left, place.top, nullptr);
        SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
    }
    return {size.cx, size.cy, bitmap.Pixels()};
}

// The pixels that the window's paints left on its surface, read back from its own DC: a part
// that a change did not invalidate still shows what it showed before.
Picture OnScreen(Window& window) {
    ProcessEvents();
    const HWND own = Native(window).Handle();
    RedrawWindow(own, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const SIZE size = ClientSize(own);
    return {size.cx, size.cy, SurfaceOf(own)};
}

void WhenMenuOpens(MenuChoice choose) {
    WhenShown(L"#32768", [choose = std::move(choose)](HWND window) {
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        std::vector<std::string> captions;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t caption[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), caption, 256, MF_BYPOSITION);
            captions.push_back(NarrowFromWide(caption));
        }
        const std::optional<std::size_t> chosen = choose(captions);
        if (!chosen) {
            EndMenu();
            return;
        }
        // The menu's loop takes the keys that reach the thread, as from the keyboard.
        for (std::size_t i = 0; i <= *chosen; ++i) {
            PostKey(window, VK_DOWN);
        }
        PostKey(window, VK_RETURN);
    });
}

bool IsMenuOpen() {
    return ShownWindowOfClass(L"#32768") != nullptr;
}

void WhenMessageBoxOpens(std::function<void(const MessageBoxSeen&)> look) {
    WhenShown(L"#32770", [look = std::move(look)](HWND box) {
        MessageBoxSeen seen{TextOf(box), {}, 0};
        for (HWND child : ChildrenOf(box)) {
            if (HasClass(child, L"Static") && TextOf(child).size() > seen.text.size()) {
                seen.text = TextOf(child);
            }
            seen.buttons += HasClass(child, L"Button") && IsWindowVisible(child) ? 1 : 0;
        }
        look(seen);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
}

// set.ini lies beside the test program, which wine_run.py runs from a folder of its own.
void StartWithoutSetIni() {
    RemoveSetIni();
}

void RemoveSetIni() {
    std::error_code ignored;
    fs::remove(fs::u8path(ColourSchemePath()), ignored);
}

}  // namespace morvane::test
