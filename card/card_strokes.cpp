#include "card/card_strokes.h"

#include <array>

#include "card/card_layout.h"

namespace morvane {
namespace {

const std::array<CardStroke, 7> kStrokes{{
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

}  // namespace

std::span<const CardStroke> CardStrokes() {
    return kStrokes;
}

}  // namespace morvane
