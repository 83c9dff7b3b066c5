#include "runtime/qt/window.h"

#include <QLabel>
#include <algorithm>
#include <string>

#include "runtime/backend/layout_rules.h"
#include "runtime/qt/controls.h"
#include "runtime/qt/panel.h"
#include "runtime/qt/picker.h"
#include "runtime/qt/utf8.h"

namespace morvane {
namespace {

QWidget* CreateComponent(const ComponentLayout& layout, WindowWidget& window) {
    switch (layout.kind) {
        case ComponentKind::DrawPanel:
            return new PanelWidget(layout, &window);
        case ComponentKind::Label:
            return CreateLabel(layout, &window);
        case ComponentKind::Separator:
            return CreateSeparator(layout, &window);
        case ComponentKind::ColourPicker:
            return new PickerWidget(layout, &window);
        case ComponentKind::PushButton:
            return CreatePushButton(layout, window, &window);
    }
    return nullptr;
}

}  // namespace

void WindowWidget::CreateComponents() {
    for (const ComponentLayout& component : layout_.components) {
        QWidget* widget = CreateComponent(component, *this);
        components_.emplace_back(component.name, widget);
        widget->setObjectName(ToQString(component.name));
        widget->setFocusPolicy(IsTabStop(layout_, component.name) ? Qt::StrongFocus : Qt::NoFocus);
        // Qt drops a move without a button over a widget that does not track the mouse,
        // before it could come on to the window.
        widget->setMouseTracking(layout_.onPointerMove &&
                                 component.kind == ComponentKind::DrawPanel);
        if (!component.visible) {
            widget->hide();
        }
    }
}

// Each tab stop follows the one before it, so the first one heads the focus chain and takes
// the focus when the window is first activated.
void WindowWidget::SetUpTabOrder() {
    QWidget* previous = nullptr;
    for (std::string_view name : layout_.tabOrder) {
        auto* stop = findChild<QWidget*>(ToQString(name), Qt::FindDirectChildrenOnly);
        if (previous) {
            QWidget::setTabOrder(previous, stop);
        }
        previous = stop;
    }
}

template <typename Component>
Component& WindowWidget::Find(std::string_view name, std::string_view kind) const {
    const auto named = std::ranges::find(components_, name, &NamedComponent::first);
    auto* found = named == components_.end() ? nullptr : dynamic_cast<Component*>(named->second);
    if (!found) {
        FatalError(MissingPartMessage(layout_, kind, name));
    }
    return *found;
}

DrawPanel& WindowWidget::Panel(std::string_view name) {
    return Find<PanelWidget>(name, "draw panel");
}

ColourPicker& WindowWidget::Picker(std::string_view name) {
    return Find<PickerWidget>(name, "colour picker");
}

std::string WindowWidget::LabelText(std::string_view label) const {
    return Find<QLabel>(label, "label").text().toStdString();
}

void WindowWidget::SetLabelText(std::string_view label, std::string_view text) {
    Find<QLabel>(label, "label").setText(ToQString(text));
}

}  // namespace morvane
