#pragma once

#include <windows.h>

#include "runtime/ui.h"
#include "runtime/win32/scale.h"

namespace morvane {

// Font records as the layouts give them, in layout pixels.

// A layout's font record as GDI takes it; the height is the character height in pixels.
LOGFONTW LogFontFromRecord(const FontRecord& record);
// The system's default GUI font, taken as a record.
LOGFONTW DefaultGuiLogFont();

// Character height in layout pixels of a size in points (28 points are 37 pixels).
int PointsToPixels(int points);

// A layout's font as it is drawn at a scale: its height in device pixels.
LOGFONTW AtScale(LOGFONTW font, const Scale& scale);

// The quality that a draw panel's text of that font (in layout pixels) is drawn at.
BYTE PanelTextQuality(const LOGFONTW& font);

// The font of the settings window's labels, buttons and pickers: the system's message font at
// a resolution. Made once for each, kept for the life of the process.
HFONT MessageFont(UINT dpi);

}  // namespace morvane
