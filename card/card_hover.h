#pragma once

#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// The rest of the mouse on the card that opens the month window beside it: this long after
// its last move over the card.
inline constexpr std::string_view kMonthOpenTimer = "时钟_月历";
inline constexpr int kMonthDelayMs = 500;

void HoverCard(Window& card);
// Only a move counts towards a rest: the card is also told of the pointer's coming when a
// window over it closes, and then the pointer may have been resting on another program.
void MoveOverCard(Window& card, int x, int y);
void LeaveCard(Window& card);
void OpenMonthWindow(Window& card);
// A card that moves leaves the month where it opened, perhaps over the card: it goes at once.
void CloseMonthOfCard(Window& card);

}  // namespace morvane
