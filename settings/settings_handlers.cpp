#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/colour_scheme.h"
#include "settings/save_problem_text.h"
#include "settings/settings_window.h"

namespace morvane {
namespace {

struct PickerBinding {
    std::string_view picker;
    std::int32_t ColourScheme::*colour;
};

// In the order the colours are stored.
constexpr std::array<PickerBinding, 9> kPickerBindings{{
    {kBorderPicker, &ColourScheme::borderColour},
    {kSolarBackgroundPicker, &ColourScheme::solarBackground},
    {kSolarTextPicker, &ColourScheme::solarTextColour},
    {kLunarBackgroundPicker, &ColourScheme::lunarBackground},
    {kLunarTextPicker, &ColourScheme::lunarTextColour},
    {kDayBackgroundPicker, &ColourScheme::dayBackground},
    {kDayTextPicker, &ColourScheme::dayTextColour},
    {kWeekdayTextPicker, &ColourScheme::weekdayTextColour},
    {kTimeTextPicker, &ColourScheme::timeTextColour},
}};

void ShowScheme(Window& settings, const ColourScheme& scheme) {
    for (const PickerBinding& binding : kPickerBindings) {
        settings.Picker(binding.picker).SetColour(scheme.*binding.colour);
    }
}

// A save that cannot be written says so, where and why: the user would otherwise believe the
// colours kept and lose them. The file stays as it was.
bool Save(const ColourScheme& scheme) {
    const FileProblem problem = SaveColourScheme(scheme);
    if (problem == FileProblem::kNone) {
        return true;
    }
    ShowMessageBox("颜色设置未能保存，无法写入文件：\n" + ColourSchemePath() + "\n" +
                       std::string(SaveProblemText(problem)),
                   "保存设置");
    return false;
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
    Save(scheme);
}

// The pickers show the defaults only once they are in the file.
void RestoreDefaults(Window& settings) {
    if (Save(DefaultColourScheme())) {
        ShowScheme(settings, DefaultColourScheme());
    }
}

void CloseSettings(Window& settings) {
    settings.Destroy();
}

}  // namespace morvane
