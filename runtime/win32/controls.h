#pragma once

#include <windows.h>

#include "runtime/ui.h"
#include "runtime/win32/scale.h"

namespace morvane {

// The plain components, each a system control with the identifier `id` in its window:
// caption labels, etched separators and push buttons. Tab stops get WS_TABSTOP, and each is
// a group of its own, so that the arrow keys stay where the focus is. They are made without a
// place; PlaceControl gives them theirs.
HWND CreateLabel(const ComponentLayout& layout, HWND parent, int id);
HWND CreateSeparator(const ComponentLayout& layout, HWND parent, int id);
HWND CreatePushButton(const ComponentLayout& layout, HWND parent, int id, bool tabStop);

// Puts a control where its layout says at its window's scale, in the message font of that
// resolution.
void PlaceControl(HWND control, const ComponentLayout& layout, const Scale& scale);

// Style bits of a control that is a tab stop.
inline constexpr DWORD kTabStopStyle = WS_TABSTOP | WS_GROUP;

}  // namespace morvane
