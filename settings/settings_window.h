#pragma once

#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// The pickers, one a colour, by their layout names.
inline constexpr std::string_view kBorderPicker = "颜色选择器_外边框背景";
inline constexpr std::string_view kSolarBackgroundPicker = "颜色选择器_公历年月背景";
inline constexpr std::string_view kSolarTextPicker = "颜色选择器_公历年月字体颜色";
inline constexpr std::string_view kLunarBackgroundPicker = "颜色选择器_农历年月背景";
inline constexpr std::string_view kLunarTextPicker = "颜色选择器_农历年月字体颜色";
inline constexpr std::string_view kDayBackgroundPicker = "颜色选择器_日星期时间背景";
inline constexpr std::string_view kDayTextPicker = "颜色选择器_日字体颜色";
inline constexpr std::string_view kWeekdayTextPicker = "颜色选择器_星期字体颜色";
inline constexpr std::string_view kTimeTextPicker = "颜色选择器_时间字体颜色";

const WindowLayout& SettingsLayout();

// Opens the settings window, or brings the open one forward with its pickers as they are.
void OpenSettings(Window& card);

// The window's handlers: pickers filled from set.ini at creation, and its three buttons.
void FillPickers(Window& settings);
void SaveSettings(Window& settings);
void RestoreDefaults(Window& settings);
void CloseSettings(Window& settings);

}  // namespace morvane
