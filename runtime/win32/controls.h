#pragma once

#include <windows.h>

#include "runtime/ui.h"

namespace morvane {

// The plain components, each a system control with the identifier `id` in its window:
// caption labels, etched separators and push buttons. Tab stops get WS_TABSTOP, and each is
// a group of its own, so that the arrow keys stay where the focus is.
HWND CreateLabel(const ComponentLayout& layout, HWND parent, int id);
HWND CreateSeparator(const ComponentLayout& layout, HWND parent, int id);
HWND CreatePushButton(const ComponentLayout& layout, HWND parent, int id, bool tabStop);

// Style bits of a control that is a tab stop.
inline constexpr DWORD kTabStopStyle = WS_TABSTOP | WS_GROUP;

}  // namespace morvane
