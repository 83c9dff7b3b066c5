#include <array>
#include <cstdint>
#include <string_view>

#include "config/colour_scheme.h"
#include "settings/settings_window.h"

namespace morvane {
namespace {

struct PickerBinding {
    std::string_view picker;
    std::int32_t ColourScheme::*colour;
};

// In the order the colours are stored.
constexpr std::array<PickerBinding, 9> kPickerBindings{{
    {"颜色选择器_外边框背景", &ColourScheme::borderColour},
    {"颜色选择器_公历年月背景", &ColourScheme::solarBackground},
    {"颜色选择器_公历年月字体颜色", &ColourScheme::solarTextColour},
    {"颜色选择器_农历年月背景", &ColourScheme::lunarBackground},
    {"颜色选择器_农历年月字体颜色", &ColourScheme::lunarTextColour},
    {"颜色选择器_日星期时间背景", &ColourScheme::dayBackground},
    {"颜色选择器_日字体颜色", &ColourScheme::dayTextColour},
    {"颜色选择器_星期字体颜色", &ColourScheme::weekdayTextColour},
    {"颜色选择器_时间字体颜色", &ColourScheme::timeTextColour},
}};

void ShowScheme(Window& settings, const ColourScheme& scheme) {
    for (const PickerBinding& binding : kPickerBindings) {
        settings.Picker(binding.picker).SetColour(scheme.*binding.colour);
    }
}

}  // namespace

void OpenSettings(Window&) {
    LoadWindow(SettingsLayout());
}

void FillPickers(Window& settings) {
    ShowScheme(settings, LoadColourScheme());
}

void SaveSettings(Window& settings) {
    ColourScheme scheme{};
    for (const PickerBinding& binding : kPickerBindings) {
        scheme.*binding.colour = settings.Picker(binding.picker).GetColour();
    }
    SaveColourScheme(scheme);
}

void RestoreDefaults(Window& settings) {
    SaveColourScheme(DefaultColourScheme());
    ShowScheme(settings, DefaultColourScheme());
}

void CloseSettings(Window& settings) {
    settings.Destroy();
}

}  // namespace morvane
