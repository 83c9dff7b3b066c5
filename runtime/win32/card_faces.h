#pragma once

#include <windows.h>

namespace morvane {

// The face that GDI draws a font record with: the one it names where the system has a family
// of that name; for one of the card's faces that the system lacks, the card's own, which it
// loads for this process alone the first time.
void UseInstalledOrCardFace(LOGFONTW& font);

// Fonts were installed or removed: which families the system has is asked again.
void ForgetInstalledFaces();

}  // namespace morvane
