#pragma once

#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// The visible panel, and the three hidden strips that each repaint draws and copies onto it.
inline constexpr std::string_view kCalendarPanel = "画板_日历";
inline constexpr std::string_view kSolarPanel = "画板_年月";
inline constexpr std::string_view kLunarPanel = "画板_农历";
inline constexpr std::string_view kDayPanel = "画板_日星期";

const WindowLayout& CardLayout();

}  // namespace morvane
