#include "runtime/backend/layout_rules.h"

#include <algorithm>
#include <set>

namespace morvane {

bool IsTabStop(const WindowLayout& layout, std::string_view name) {
    return std::ranges::find(layout.tabOrder, name) != layout.tabOrder.end();
}

bool IsBuildable(const WindowLayout& layout) {
    if (layout.movesByOwnSurface && layout.onClick) {
        return false;
    }
    std::set<std::string_view> names;
    for (const ComponentLayout& component : layout.components) {
        if (!names.insert(component.name).second) {
            return false;
        }
    }
    return std::ranges::all_of(layout.tabOrder, [&](std::string_view name) {
        return std::ranges::any_of(layout.components, [&](const ComponentLayout& component) {
            return component.name == name && (component.kind == ComponentKind::ColourPicker ||
                                              component.kind == ComponentKind::PushButton);
        });
    });
}

std::string MissingPartMessage(const WindowLayout& layout, std::string_view kind,
                               std::string_view name) {
    return "The window " + std::string(layout.name) + " has no " + std::string(kind) + " named " +
           std::string(name) + ".";
}

}  // namespace morvane
