#include "runtime/win32/window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/backend/layout_rules.h"
#include "runtime/win32/application.h"
#include "runtime/win32/controls.h"
#include "runtime/win32/panel.h"
#include "runtime/win32/picker.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// Control identifiers start above those that dialog keys send (IDOK, IDCANCEL).
constexpr int kFirstComponentId = 100;

}  // namespace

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

}  // namespace morvane
