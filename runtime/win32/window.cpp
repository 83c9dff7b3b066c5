#include "runtime/win32/window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/backend/layout_rules.h"
#include "runtime/win32/application.h"
#include "runtime/win32/colour.h"
#include "runtime/win32/controls.h"
#include "runtime/win32/panel.h"
#include "runtime/win32/picker.h"
#include "runtime/win32/tray.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// Control identifiers start above those that dialog keys send (IDOK, IDCANCEL).
constexpr int kFirstComponentId = 100;
constexpr UINT_PTR kFirstTimerId = 1;

std::vector<Win32Window*> windowsOfOurs;
std::vector<Win32Window*> pendingDestroys;  // asked for, not yet begun

Win32Window* FindOpenWindow(std::string_view layoutName) {
    for (Win32Window* window : windowsOfOurs) {
        if (!window->IsBeingDestroyed() && window->Layout().name == layoutName) {
            return window;
        }
    }
    return nullptr;
}

struct FrameStyle {
    DWORD style;
    DWORD extendedStyle;
};

// A dialog's fixed frame: a caption with only a close box, no sizing border.
FrameStyle StyleFor(const WindowLayout& layout) {
    FrameStyle frame{WS_CLIPCHILDREN, 0};
    switch (layout.frame) {
        case WindowFrame::None:
            frame.style |= WS_POPUP;
            break;
        case WindowFrame::FixedDialog:
            frame.style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
            break;
    }
    if (layout.taskbarButton) {
        frame.extendedStyle |= WS_EX_APPWINDOW;
    }
    if (layout.popUp) {
        // Above every window, never activated by a click, and out of the task bar and Alt+Tab.
        frame.extendedStyle |= WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    }
    return frame;
}

}  // namespace

const std::vector<Win32Window*>& WindowsOfOurs() {
    return windowsOfOurs;
}

void DestroyPendingWindows() {
    while (!pendingDestroys.empty()) {
        const HWND window = pendingDestroys.back()->Handle();
        pendingDestroys.pop_back();
        DestroyWindow(window);
    }
}

Win32Window* Win32Window::Create(const WindowLayout& layout) {
    auto* window = new Win32Window(layout);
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

Win32Window::Win32Window(const WindowLayout& layout) : layout_(layout) {}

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

// The layout's outer size at a scale. A frame need not grow as much as its window does (Wine
// scales the caption only): its client area still holds the layout's components at that
// scale, as the layout's own client area holds them at 96 dots per inch.
SIZE Win32Window::OuterSize(const Scale& scale) const {
    SIZE outer{scale.ToDevice(layout_.width), scale.ToDevice(layout_.height)};
    if (layout_.frame == WindowFrame::None) {
        return outer;
    }
    const FrameStyle frame = StyleFor(layout_);
    const RECT atLayout = FrameAt(frame.style, frame.extendedStyle, kLayoutDpi);
    const RECT atScale = FrameAt(frame.style, frame.extendedStyle, scale.Dpi());
    const auto widthOf = [](const RECT& rect) { return rect.right - rect.left; };
    const auto heightOf = [](const RECT& rect) { return rect.bottom - rect.top; };
    outer.cx = std::max<LONG>(outer.cx,
                              scale.ToDevice(layout_.width - widthOf(atLayout)) + widthOf(atScale));
    outer.cy = std::max<LONG>(
        outer.cy, scale.ToDevice(layout_.height - heightOf(atLayout)) + heightOf(atScale));
    return outer;
}

bool Win32Window::CreateSystemWindows() {
    // The owner is a real top-level window, hidden: a message-only window would miss the
    // shell's broadcasts.
    owner_ = CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                             nullptr, Instance(), this);
    if (!owner_) {
        return false;
    }
    SetBackgroundColour(layout_.background ? *layout_.background
                                           : static_cast<Colour>(GetSysColor(COLOR_BTNFACE)));
    const FrameStyle frame = StyleFor(layout_);
    // Centred where windows go: on the primary monitor, clear of its task bar, at its scale.
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    GetMonitorInfoW(PrimaryMonitor(), &primary);
    const RECT& area = primary.rcWork;
    scale_ = Scale(MonitorDpi(PrimaryMonitor()));
    const SIZE outer = OuterSize(scale_);
    window_ =
        CreateWindowExW(frame.extendedStyle, kWindowClass, WideFromUtf8(layout_.title).c_str(),
                        frame.style, area.left + (area.right - area.left - outer.cx) / 2,
                        area.top + (area.bottom - area.top - outer.cy) / 2, outer.cx, outer.cy,
                        layout_.taskbarButton ? nullptr : owner_, nullptr, Instance(), this);
    if (!window_) {
        DestroyWindow(owner_);
        return false;
    }
    return true;
}

void Win32Window::CreateComponents() {
    int id = kFirstComponentId;
    for (const ComponentLayout& layout : layout_.components) {
        Component component;
        component.name = layout.name;
        component.kind = layout.kind;
        component.layout = &layout;
        const bool tabStop = IsTabStop(layout_, layout.name);
        switch (layout.kind) {
            case ComponentKind::DrawPanel:
                component.panel = std::make_unique<PanelImage>(layout, window_, id, scale_);
                component.handle = component.panel->Handle();
                break;
            case ComponentKind::Label:
                component.handle = CreateLabel(layout, window_, id);
                break;
            case ComponentKind::Separator:
                component.handle = CreateSeparator(layout, window_, id);
                break;
            case ComponentKind::ColourPicker:
                component.picker =
                    std::make_unique<ComboPicker>(layout, window_, id, tabStop, scale_);
                component.handle = component.picker->Handle();
                break;
            case ComponentKind::PushButton:
                component.handle = CreatePushButton(layout, window_, id, tabStop);
                component.onClick = layout.onClick;
                break;
        }
        if (!component.panel && !component.picker) {
            PlaceControl(component.handle, layout, scale_);
        }
        if (!layout.visible) {
            ShowWindow(component.handle, SW_HIDE);
        }
        components_.push_back(std::move(component));
        ++id;
    }
}

// The dialog keys step through the children in their stacking order: the tab stops go on top
// in the layout's order, the rest below them as they were made.
void Win32Window::ArrangeTabOrder() {
    HWND previous = HWND_TOP;
    for (std::string_view name : layout_.tabOrder) {
        const HWND stop = ComponentHandle(name);
        SetWindowPos(stop, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = stop;
    }
}

// The icons' sizes follow the window's resolution; those they replace go once the window
// holds the new ones.
void Win32Window::SetIcons() {
    if (layout_.icon.empty()) {
        return;
    }
    const HICON oldBig =
        std::exchange(bigIcon_, IconFromIco(layout_.icon, SystemMetricAt(SM_CXICON, scale_.Dpi())));
    const HICON oldSmall = std::exchange(
        smallIcon_, IconFromIco(layout_.icon, SystemMetricAt(SM_CXSMICON, scale_.Dpi())));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    for (const HICON replaced : {oldBig, oldSmall}) {
        if (replaced) {
            DestroyIcon(replaced);
        }
    }
}

void Win32Window::StartTimers() {
    for (std::size_t i = 0; i < layout_.timers.size(); ++i) {
        if (layout_.timers[i].startedByHandler) {
            continue;
        }
        SetTimer(window_, kFirstTimerId + i, static_cast<UINT>(layout_.timers[i].intervalMs),
                 nullptr);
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

const Win32Window::Component* Win32Window::FindComponent(std::string_view name) const {
    const auto found = std::ranges::find(components_, name, &Component::name);
    return found == components_.end() ? nullptr : &*found;
}

const Win32Window::Component* Win32Window::ComponentWithId(int id) const {
    const int index = id - kFirstComponentId;
    return index >= 0 && index < static_cast<int>(components_.size()) ? &components_[index]
                                                                      : nullptr;
}

HWND Win32Window::ComponentHandle(std::string_view name) const {
    const Component* component = FindComponent(name);
    return component ? component->handle : nullptr;
}

std::string_view Win32Window::ComponentName(HWND handle) const {
    const auto found = std::ranges::find(components_, handle, &Component::handle);
    return found == components_.end() ? std::string_view() : found->name;
}

// Positions are those of the outer rectangle on the screen, for a child of the program manager
// too: the work area that places a window is the screen's, and the program manager need not
// start at the screen's corner (a monitor left of the primary one makes its left negative).
POINT Win32Window::Position() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    return {outer.left, outer.top};
}

void Win32Window::MoveTo(POINT position) {
    if (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) {
        ScreenToClient(GetParent(window_), &position);
    }
    SetWindowPos(window_, nullptr, position.x, position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RememberPlace();
}

void Win32Window::RememberPlace() {
    RECT outer{};
    GetWindowRect(window_, &outer);
    placed_ = outer;
}

int Win32Window::Left() const {
    return scale_.ToLayout(Position().x);
}

int Win32Window::Top() const {
    return scale_.ToLayout(Position().y);
}

int Win32Window::Width() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    return scale_.ToLayout(outer.right - outer.left);
}

void Win32Window::SetLeft(int left) {
    MoveTo({scale_.ToDevice(left), Position().y});
}

void Win32Window::SetTop(int top) {
    MoveTo({Position().x, scale_.ToDevice(top)});
}

void Win32Window::SetBackgroundColour(Colour colour) {
    if (background_ && colour == backgroundColour_) {
        return;
    }
    if (background_) {
        DeleteObject(background_);
    }
    backgroundColour_ = colour;
    background_ = CreateSolidBrush(ToColorRef(colour));
    if (window_) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

std::uintptr_t Win32Window::NativeHandle() const {
    return reinterpret_cast<std::uintptr_t>(window_);
}

template <typename Part>
Part& Win32Window::Find(std::string_view name, std::string_view kind,
                        std::unique_ptr<Part> Component::*part) {
    const Component* component = FindComponent(name);
    if (!component || !(component->*part)) {
        FatalError(MissingPartMessage(layout_, kind, name));
    }
    return *(component->*part);
}

DrawPanel& Win32Window::Panel(std::string_view name) {
    return Find(name, "draw panel", &Component::panel);
}

ColourPicker& Win32Window::Picker(std::string_view name) {
    return Find(name, "colour picker", &Component::picker);
}

HWND Win32Window::LabelHandle(std::string_view name) const {
    const Component* component = FindComponent(name);
    if (!component || component->kind != ComponentKind::Label) {
        FatalError(MissingPartMessage(layout_, "label", name));
    }
    return component->handle;
}

std::string Win32Window::LabelText(std::string_view label) const {
    const HWND handle = LabelHandle(label);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    return NarrowFromWide(text);
}

void Win32Window::SetLabelText(std::string_view label, std::string_view text) {
    SetWindowTextW(LabelHandle(label), WideFromUtf8(text).c_str());
}

UINT_PTR Win32Window::TimerId(std::string_view name) const {
    const auto found = std::ranges::find(layout_.timers, name, &TimerLayout::name);
    if (found == layout_.timers.end()) {
        FatalError(MissingPartMessage(layout_, "timer", name));
    }
    return kFirstTimerId + static_cast<UINT_PTR>(found - layout_.timers.begin());
}

// Setting a timer that runs already starts its interval again.
void Win32Window::StartTimer(std::string_view timer) {
    const UINT_PTR id = TimerId(timer);
    SetTimer(window_, id, static_cast<UINT>(layout_.timers[id - kFirstTimerId].intervalMs),
             nullptr);
}

void Win32Window::StopTimer(std::string_view timer) {
    KillTimer(window_, TimerId(timer));
}

void Win32Window::Destroy() {
    if (IsBeingDestroyed()) {
        return;
    }
    destroyAsked_ = true;
    pendingDestroys.push_back(this);
    PostMessageW(window_, kDestroyMessage, 0, 0);
}

void Win32Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDCANCEL && lParam == 0 && layout_.closesOnEscape) {
        Destroy();  // Esc, from the dialog keys: as the close box
        return;
    }
    const Component* component = ComponentWithId(id);
    if (!component) {
        return;  // Enter's IDOK among them: no button is the default one
    }
    if (component->picker) {
        component->picker->OnNotification(code);
    } else if (component->onClick && code == BN_CLICKED) {
        const HandlerScope handler;
        component->onClick(*this);
    }
}

// A window that gets the focus back gives it to the component that had it last, and the
// first time to its first tab stop.
void Win32Window::OnActivate(bool active) {
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
        return;
    }
    if (!lastFocus_ && !layout_.tabOrder.empty()) {
        lastFocus_ = ComponentHandle(layout_.tabOrder.front());
    }
    if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
    }
}

void Win32Window::OnDestroying() {
    destroyHandled_ = true;
    std::erase(pendingDestroys, this);
    if (layout_.onDestroying) {
        const HandlerScope handler;
        layout_.onDestroying(*this);
    }
    RemoveTrayIcon();  // the icon goes with its window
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
        DestroyWindow(window->owner_);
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
        case WM_TIMER: {
            const std::size_t index = wParam - kFirstTimerId;
            if (index < layout_.timers.size() && layout_.timers[index].startedByHandler) {
                KillTimer(window_, wParam);  // it ticks once
            }
            if (index < layout_.timers.size() && layout_.timers[index].onTick) {
                KeepOnDesktop();
                const HandlerScope handler;
                layout_.timers[index].onTick(*this);
            }
            return 0;
        }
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
            DestroyDueWindows();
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

Window* LoadWindow(const WindowLayout& layout) {
    if (!RuntimeStarted() || !IsBuildable(layout)) {
        return nullptr;
    }
    if (Win32Window* open = FindOpenWindow(layout.name)) {
        open->BringForward();
        return open;
    }
    Win32Window* window = Win32Window::Create(layout);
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
