#pragma once

#include <array>
#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// The colours that a colour picker lists, on every backend: the sixteen of the classic
// Windows palette, with their Chinese names.
struct NamedColour {
    Colour colour;
    std::string_view name;
};

constexpr Colour Rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

inline constexpr std::array kCommonColours = {
    NamedColour{Rgb(0, 0, 0), "黑色"},       NamedColour{Rgb(128, 0, 0), "栗色"},
    NamedColour{Rgb(0, 128, 0), "绿色"},     NamedColour{Rgb(128, 128, 0), "橄榄色"},
    NamedColour{Rgb(0, 0, 128), "藏青色"},   NamedColour{Rgb(128, 0, 128), "紫色"},
    NamedColour{Rgb(0, 128, 128), "蓝绿色"}, NamedColour{Rgb(128, 128, 128), "灰色"},
    NamedColour{Rgb(192, 192, 192), "银色"}, NamedColour{Rgb(255, 0, 0), "红色"},
    NamedColour{Rgb(0, 255, 0), "亮绿色"},   NamedColour{Rgb(255, 255, 0), "黄色"},
    NamedColour{Rgb(0, 0, 255), "蓝色"},     NamedColour{Rgb(255, 0, 255), "紫红色"},
    NamedColour{Rgb(0, 255, 255), "青色"},   NamedColour{Rgb(255, 255, 255), "白色"},
};

// The last entry of the list, which opens the system's colour dialog.
inline constexpr std::string_view kOtherColour = "其他颜色…";

}  // namespace morvane
