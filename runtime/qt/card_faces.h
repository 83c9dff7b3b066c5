#pragma once

#include <QStringList>
#include <optional>

#include "runtime/qt/fonts.h"

namespace morvane {

// The families that draw a panel's font. One of the card's Windows faces is drawn in bold by
// the card's own cut-down font, backed by the installed family that stands in for the face;
// in any other style by that family alone. Other faces are asked for as they are named.
QStringList FamiliesFor(const PanelFont& font);

// For one of the card's faces, the distance from the top of the text cell to the baseline in
// pixels, where the Windows face puts it; none for any other face.
std::optional<int> CardFaceAscent(const PanelFont& font);

}  // namespace morvane
