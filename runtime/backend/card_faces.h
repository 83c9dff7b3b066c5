#pragma once

#include <array>
#include <span>
#include <string_view>

namespace morvane {

// A face that the card's layout names after a Windows font, and the card's own face for it:
// the Debian font that stands in for it in bold, made by the build into an OpenType font of
// just the characters the card can show, so that the card looks the same with or without
// the fonts installed.
struct CardFace {
    std::string_view windowsFace;
    // The installed Debian family that the built-in face is cut from.
    std::string_view debianFamily;
    // The built-in face's family, as the build named it.
    std::string_view builtInFamily;
    // Cell top to baseline of the Windows face, in ems: text set by it lands where GDI puts
    // the Windows face's.
    double ascentEm;
    std::span<const unsigned char> (*bytes)();
};

}  // namespace morvane

// kCardFaces, made by the build from runtime/backend/card_faces.txt.
#include "card_faces/card_face_table.h"
