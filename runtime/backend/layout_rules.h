#pragma once

#include <string>
#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// What every backend checks of a layout before it builds a window from it.

bool IsTabStop(const WindowLayout& layout, std::string_view name);

// Names must be unique, every tab stop must be a component that can take the focus, and a
// window that moves by its own surface takes no clicks.
bool IsBuildable(const WindowLayout& layout);

// What the program ends with when a call names a part (a "label", a "timer") that the
// layout lacks.
std::string MissingPartMessage(const WindowLayout& layout, std::string_view kind,
                               std::string_view name);

}  // namespace morvane
