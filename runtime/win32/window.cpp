#include "runtime/win32/window.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "runtime/backend/layout_rules.h"
#include "runtime/win32/application.h"
#include "runtime/win32/panel.h"
#include "runtime/win32/picker.h"

namespace morvane {
namespace {

std::vector<Win32Window*> windowsOfOurs;

Win32Window* FindOpenWindow(std::string_view layoutName) {
    for (Win32Window* window : windowsOfOurs) {
        if (!window->IsBeingDestroyed() && window->Layout().name == layoutName) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<Win32Window*>& WindowsOfOurs() {
    return windowsOfOurs;
}

Win32Window* Win32Window::Create(const WindowLayout& layout, Window* owner) {
    auto* window = new Win32Window(layout, owner);
    if (!window->CreateSystemWindows()) {
        delete window;
        return nullptr;
    }
    windowsOfOurs.push_back(window);
    window->CreateComponents();
    window->ArrangeTabOrder();
    window->SetIcons();
    window->StartTimers();
    return window;
}

Win32Window* Win32Window::FromHandle(HWND handle) {
    const auto found = std::ranges::find(windowsOfOurs, handle, &Win32Window::window_);
    return found == windowsOfOurs.end() ? nullptr : *found;
}

Win32Window::Win32Window(const WindowLayout& layout, Window* owner)
    : layout_(layout), owner_(owner) {}

Win32Window::~Win32Window() {
    for (Component& component : components_) {
        component.panel.reset();
    }
    if (background_) {
        DeleteObject(background_);
    }
    for (HICON icon : {bigIcon_, smallIcon_, trayIcon_}) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
}

bool Win32Window::UsesDialogKeys() const {
    return !layout_.tabOrder.empty() || layout_.closesOnEscape;
}

void Win32Window::Show() {
    // A window without a caption does not take the activation from the user's window.
    ShowWindow(window_, layout_.frame == WindowFrame::None ? SW_SHOWNOACTIVATE : SW_SHOW);
    UpdateWindow(window_);
}

void Win32Window::BringForward() {
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    }
    SetForegroundWindow(window_);
}

std::uintptr_t Win32Window::NativeHandle() const {
    return reinterpret_cast<std::uintptr_t>(window_);
}

Window* Win32Window::Owner() const {
    return owner_;
}

std::vector<Win32Window*> Win32Window::OwnedWindows() const {
    std::vector<Win32Window*> owned;
    std::ranges::copy_if(windowsOfOurs, std::back_inserter(owned),
                         [this](const Win32Window* window) { return window->owner_ == this; });
    return owned;
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->window_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!window) {
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        if (!window->destroyHandled_) {
            // Wine sends no WM_DESTROY to a child that goes with a parent of another thread.
            window->OnDestroying();
        }
        std::erase(windowsOfOurs, window);
        DestroyWindow(window->hiddenOwner_);
        window->ReplaceIfTakenAway();
        delete window;
        if (windowsOfOurs.empty() && !ReplacementsDue()) {
            EndMessageLoop();  // the last window is gone
        }
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    return window->Handle(message, wParam, lParam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_);
            return 1;
        }
        case WM_CTLCOLORSTATIC: {
            // Labels: black text on the window's own background.
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(background_);
        }
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_COMBOBOX) {
                ComboPicker::Measure(item, scale_);
            }
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const Component* component = ComponentWithId(static_cast<int>(item.CtlID));
            if (component && component->picker) {
                component->picker->Draw(item);
            }
            return TRUE;
        }
        case WM_COMMAND:
            OnCommand(wParam, lParam);
            return 0;
        case WM_NEXTDLGCTL:
            // Tab and Shift+Tab from the dialog keys; the window is no dialog of the system's.
            if (LOWORD(lParam) == 0) {
                SetFocus(GetNextDlgTabItem(window_, GetFocus(), wParam != 0));
            }
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_MOVE:
            if (layout_.onMoved && !IsBeingDestroyed()) {
                const HandlerScope handler;
                layout_.onMoved(*this);
            }
            break;
        case WM_MOUSEACTIVATE:
            // A window without a caption does not take the activation, by a click either.
            if (layout_.frame == WindowFrame::None) {
                return MA_NOACTIVATE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (OnDragMessage(message, wParam)) {
                return 0;
            }
            break;
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP:
            if (TrayFallsBackToRightClick()) {
                OnTrayCallback(WM_LBUTTONUP);
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            return 0;  // no system menu pops up on the own surface
        case WM_WINDOWPOSCHANGING:
            KeepInItsPlaceAmongSiblings(window_, *reinterpret_cast<WINDOWPOS*>(lParam));
            break;
        case WM_GETDPISCALEDSIZE: {
            // The size at the new resolution is the layout's, not the old size scaled.
            *reinterpret_cast<SIZE*>(lParam) = OuterSize(Scale(LOWORD(wParam)));
            return TRUE;
        }
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            Destroy();
            return 0;
        case kDestroyMessage:
            DestroyRequestedWindows();
            return 0;
        case WM_DESTROY:
            OnDestroying();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

Window* WindowOfLayout(std::string_view layoutName) {
    return FindOpenWindow(layoutName);
}

Window* LoadWindow(const WindowLayout& layout, Window* owner) {
    if (!RuntimeStarted() || !IsBuildable(layout)) {
        return nullptr;
    }
    if (Win32Window* open = FindOpenWindow(layout.name)) {
        open->BringForward();
        return open;
    }
    Win32Window* window = Win32Window::Create(layout, owner);
    if (!window) {
        return nullptr;
    }
    const HWND handle = window->Handle();
    if (layout.onCreated) {
        const HandlerScope handler;
        layout.onCreated(*window);
    }
    // The handler may have destroyed the window; then it is gone now, and nothing comes back.
    if (!Win32Window::FromHandle(handle)) {
        return nullptr;
    }
    if (!window->IsBeingDestroyed()) {
        window->Show();
    }
    return window;
}

}  // namespace morvane
