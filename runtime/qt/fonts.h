#pragma once

#include <QFont>
#include <string>
#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// A panel's font as GDI keeps it: the program changes face, size and weight one at a time
// and everything else stays as it was.
struct PanelFont {
    std::string face;
    int height;  // character height in pixels
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    bool operator==(const PanelFont&) const = default;
};

PanelFont FontFromRecord(const FontRecord& record);
// The application's default font, taken as a record.
PanelFont DefaultGuiFont();

// Character height in pixels of a size in points, rounded as GDI's MulDiv does.
int PointsToPixels(int points, int dotsPerInch);
// Layout pixels are those of a screen at this resolution.
inline constexpr int kLayoutDotsPerInch = 96;
// The same in layout pixels.
int PointsToPixels(int points);

// In the families that draw it, the card's own for the card's faces (card_faces.h).
QFont ToQFont(const PanelFont& font);

// Distance from the top of the text cell to the baseline, where GDI would put it.
int CellAscent(const PanelFont& font);

}  // namespace morvane
