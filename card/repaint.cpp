#include "card/repaint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "card/card_layout.h"
#include "card/card_texts.h"
#include "config/colour_scheme.h"
#include "runtime/datetime.h"

namespace morvane {
namespace {

using SchemeColour = std::int32_t ColourScheme::*;
using TextOf = std::string_view (*)(const CardTexts&);

// One text written on a strip, in drawing order, all in bold. A strip's background is set
// with its first text: setting it refills the strip, so it comes before anything is written.
struct Stroke {
    std::string_view panel;
    std::string_view face;
    int points;
    SchemeColour textColour;
    std::optional<SchemeColour> background;
    int x, y;
    TextOf text;
};

const std::array<Stroke, 7> kStrokes{{
    {kSolarPanel, "黑体", 28, &ColourScheme::solarTextColour, &ColourScheme::solarBackground, 10, 0,
     [](const CardTexts& texts) -> std::string_view { return texts.solar; }},
    {kLunarPanel, "黑体", 16, &ColourScheme::lunarTextColour, &ColourScheme::lunarBackground, 15, 0,
     [](const CardTexts& texts) -> std::string_view { return texts.lunar; }},
    {kDayPanel, "Arial Narrow", 120, &ColourScheme::dayTextColour, &ColourScheme::dayBackground, 20,
     0, [](const CardTexts& texts) -> std::string_view { return texts.day; }},
    {kDayPanel, "宋体", 30, &ColourScheme::weekdayTextColour, std::nullopt, 180, 35,
     [](const CardTexts&) -> std::string_view { return "星"; }},
    {kDayPanel, "宋体", 30, &ColourScheme::weekdayTextColour, std::nullopt, 180, 75,
     [](const CardTexts&) -> std::string_view { return "期"; }},
    {kDayPanel, "宋体", 30, &ColourScheme::weekdayTextColour, std::nullopt, 180, 112,
     [](const CardTexts& texts) -> std::string_view { return texts.weekday; }},
    {kDayPanel, "Arial", 40, &ColourScheme::timeTextColour, std::nullopt, 20, 170,
     [](const CardTexts& texts) -> std::string_view { return texts.time; }},
}};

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
    for (const Stroke& stroke : kStrokes) {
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
