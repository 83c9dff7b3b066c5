#include "card/repaint.h"

#include <array>
#include <string_view>

#include "card/card_layout.h"
#include "card/card_strokes.h"
#include "card/card_texts.h"
#include "config/colour_scheme.h"
#include "runtime/time/datetime.h"

namespace morvane {
namespace {

// The strips stack with no gap; the day area's last 4 rows fall below the visible panel.
struct StripPlace {
    std::string_view panel;
    int y;
};

constexpr std::array<StripPlace, 3> kStripPlaces{{
    {kSolarPanel, 0},
    {kLunarPanel, 40},
    {kDayPanel, 64},
}};

constexpr std::array<std::string_view, 3> kClearingOrder = {kDayPanel, kLunarPanel, kSolarPanel};

}  // namespace

void RepaintCard(Window& card) {
    const ColourScheme colours = LoadColourScheme();
    const CardTexts texts = ComposeCardTexts(CurrentDateTime());

    card.SetBackgroundColour(colours.borderColour);
    for (std::string_view panel : kClearingOrder) {
        card.Panel(panel).Clear();
    }
    for (const CardStroke& stroke : CardStrokes()) {
        DrawPanel& panel = card.Panel(stroke.panel);
        panel.SetFontFace(stroke.face);
        panel.SetFontSize(stroke.points);
        panel.SetFontBold(true);
        panel.SetTextColour(colours.*stroke.textColour);
        if (stroke.background) {
            panel.SetBackgroundColour(colours.**stroke.background);
        }
        panel.WriteText(stroke.x, stroke.y, stroke.text(texts));
    }
    DrawPanel& calendar = card.Panel(kCalendarPanel);
    for (const StripPlace& strip : kStripPlaces) {
        card.Panel(strip.panel).CopyTo(calendar, 0, strip.y);
    }
}

}  // namespace morvane
