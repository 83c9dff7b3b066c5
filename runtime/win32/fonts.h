#pragma once

#include <windows.h>

#include "runtime/ui.h"

namespace morvane {

// A layout's font record as GDI takes it; the height is the character height in pixels.
LOGFONTW LogFontFromRecord(const FontRecord& record);
// The system's default GUI font, taken as a record.
LOGFONTW DefaultGuiLogFont();

// Character height in pixels of a size in points, at the screen's vertical resolution.
int PointsToPixels(int points);

// The font of the settings window's labels, buttons and pickers: the system's message font.
// Made once, kept for the life of the process.
HFONT MessageFont();

}  // namespace morvane
