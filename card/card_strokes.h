#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "card/card_texts.h"
#include "config/colour_scheme.h"

namespace morvane {

using SchemeColour = std::int32_t ColourScheme::*;
using TextOf = std::string_view (*)(const CardTexts&);

// One text written on a strip, in drawing order, all in bold. A strip's background is set
// with its first text: setting it refills the strip, so it comes before anything is written.
struct CardStroke {
    std::string_view panel;
    std::string_view face;
    int points;
    SchemeColour textColour;
    std::optional<SchemeColour> background;
    int x, y;
    TextOf text;
};

// Every text the card writes, in the order it writes them.
std::span<const CardStroke> CardStrokes();

}  // namespace morvane
