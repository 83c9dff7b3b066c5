#include "month/month_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morvane {
namespace {

constexpr Colour kFestivalRed = 0x2020D0;  // RGB 208, 32, 32
constexpr Colour kTermGreen = 0x40A020;    // RGB 32, 160, 64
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

// The hue taken towards black on a light background and towards white on a dark one, as
// little as reaches the contrast. Black or white itself always does: one of them keeps more
// than 4.58 against any colour.
Colour ReadableShade(Colour hue, Colour background) {
    const Colour extreme =
        ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite) ? kBlack : kWhite;
    for (double share = 0; share < 1; share += kShadeStep) {
        const Colour shade = Mix(hue, extreme, share);
        if (ContrastRatio(shade, background) >= kLeastTextContrast) {
            return shade;
        }
    }
    return extreme;
}

}  // namespace

double ContrastRatio(Colour first, Colour second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

MonthColours MonthColoursOf(const ColourScheme& scheme) {
    return {
        .border = scheme.borderColour,
        .headerBackground = scheme.solarBackground,
        .headerText = scheme.solarTextColour,
        .gridBackground = scheme.dayBackground,
        .gridText = scheme.dayTextColour,
        .dimmedText = Mix(scheme.dayBackground, scheme.dayTextColour, kDimmedTextShare),
        .todayFrame = scheme.dayTextColour,
        .festivalText = ReadableShade(kFestivalRed, scheme.dayBackground),
        .termText = ReadableShade(kTermGreen, scheme.dayBackground),
    };
}

}  // namespace morvane
