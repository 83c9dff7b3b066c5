#pragma once

#include "runtime/ui.h"

namespace morvane {

// The card's shell: its icon in the notification area, its place on the desktop, the menu
// of that icon, About and Exit.
void SetUpCard(Window& card);
// 15 pixels from the top and right edges of the primary monitor's work area: at start-up, and
// again when a change of screens has left the card partly off every one of them.
void PlaceCard(Window& card);
void ShowCardMenu(Window& card, TrayEvent event);
void RemoveTrayIcon(Window& card);
void ShowAbout(Window& card);
void ExitProgram(Window& card);

}  // namespace morvane
