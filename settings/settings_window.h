#pragma once

#include "runtime/ui.h"

namespace morvane {

const WindowLayout& SettingsLayout();

// Opens the settings window, or brings the open one forward with its pickers as they are.
void OpenSettings(Window& card);

// The window's handlers: pickers filled from set.ini at creation, and its three buttons.
void FillPickers(Window& settings);
void SaveSettings(Window& settings);
void RestoreDefaults(Window& settings);
void CloseSettings(Window& settings);

}  // namespace morvane
