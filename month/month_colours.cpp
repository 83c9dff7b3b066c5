#include "month/month_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace morvane {
namespace {

constexpr Colour kFestivalRed = 0x2020D0;  // RGB 208, 32, 32
constexpr Colour kTermGreen = 0x40A020;    // RGB 32, 160, 64
constexpr Colour kWeekendHue = 0x3060E0;   // RGB 224, 96, 48
constexpr Colour kWorkdayBlue = 0xC06020;  // RGB 32, 96, 192
// Enough to tell a marked cell at a glance.
constexpr double kTintHueShare = 0.6;
constexpr double kTintShare = 0.3;
constexpr double kDimmedTextShare = 0.4;
constexpr double kShadeStep = 0.05;

std::array<int, 3> Channels(Colour colour) {
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

Colour FromChannels(const std::array<int, 3>& rgb) {
    return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
}

double Linear(int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Colour colour) {
    const std::array<int, 3> rgb = Channels(colour);
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

// share 0 gives from, 1 gives to.
Colour Mix(Colour from, Colour to, double share) {
    const std::array<int, 3> a = Channels(from);
    const std::array<int, 3> b = Channels(to);
    std::array<int, 3> mixed{};
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        mixed[i] = static_cast<int>(std::lround(a[i] + (b[i] - a[i]) * share));
    }
    return FromChannels(mixed);
}

Colour Extreme(Colour background, bool towardsText) {
    const bool light = ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite);
    return light == towardsText ? kBlack : kWhite;
}

// The hue taken towards black on a light grid and towards white on a dark one, as little as
// reaches the contrast against every background it is written on, the grid first. Black or
// white itself always does on the grid: one of them keeps more than 4.58 against any colour.
Colour ReadableShade(Colour hue, std::initializer_list<Colour> backgrounds) {
    const Colour extreme = Extreme(*backgrounds.begin(), true);
    const auto readable = [&](Colour shade) {
        return std::ranges::all_of(backgrounds, [&](Colour background) {
            return ContrastRatio(shade, background) >= kLeastTextContrast;
        });
    };
    for (double share = 0; share < 1; share += kShadeStep) {
        const Colour shade = Mix(hue, extreme, share);
        if (readable(shade)) {
            return shade;
        }
    }
    return extreme;
}

// The grid taken towards a pale hue on a light grid and a deep one on a dark grid: away from
// the texts, which then read on the tint as well as on the grid, or nearly so on a white or a
// black grid, which no tint can lie beyond.
Colour Tint(Colour grid, Colour hue) {
    return Mix(grid, Mix(hue, Extreme(grid, false), kTintHueShare), kTintShare);
}

}  // namespace

double ContrastRatio(Colour first, Colour second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

MonthColours MonthColoursOf(const ColourScheme& scheme) {
    const Colour grid = scheme.dayBackground;
    const Colour dayOffTint = Tint(grid, kFestivalRed);
    const Colour workdayTint = Tint(grid, kWorkdayBlue);
    // What is written in a cell may lie on a tint.
    const auto inCell = [&](Colour hue) {
        return ReadableShade(hue, {grid, dayOffTint, workdayTint});
    };
    return {
        .border = scheme.borderColour,
        .headerBackground = scheme.solarBackground,
        .headerText = scheme.solarTextColour,
        .gridBackground = grid,
        .gridText = scheme.dayTextColour,
        .dimmedText = Mix(grid, scheme.dayTextColour, kDimmedTextShare),
        .todayFrame = scheme.dayTextColour,
        .festivalText = inCell(kFestivalRed),
        .termText = inCell(kTermGreen),
        .weekendText = inCell(kWeekendHue),
        .dayOffTint = dayOffTint,
        .dayOffMark = ReadableShade(kFestivalRed, {dayOffTint}),
        .workdayTint = workdayTint,
        .workdayMark = ReadableShade(kWorkdayBlue, {workdayTint}),
    };
}

}  // namespace morvane
