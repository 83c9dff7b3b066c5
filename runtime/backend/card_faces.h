#pragma once

#include <span>

namespace morvane {

// The card's fonts in bold, made by the build from the Debian fonts that stand in for the
// Windows faces, holding just the characters the card can show: OpenType font files.
std::span<const unsigned char> HeiTiCardFace();
std::span<const unsigned char> SongTiCardFace();
std::span<const unsigned char> ArialCardFace();
std::span<const unsigned char> ArialNarrowCardFace();

}  // namespace morvane
