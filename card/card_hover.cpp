#include "card/card_hover.h"

#include "month/month_window.h"

namespace morvane {

void HoverCard(Window&) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->StopTimer(kMonthCloseTimer);
    }
}

void MoveOverCard(Window& card, int, int) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->StopTimer(kMonthCloseTimer);
        return;
    }
    card.StartTimer(kMonthOpenTimer);
}

void LeaveCard(Window& card) {
    card.StopTimer(kMonthOpenTimer);
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->StartTimer(kMonthCloseTimer);
    }
}

// A leave may have gone unseen (inside another window's modal loop, or under Wine): the
// pointer must still be on the card.
void OpenMonthWindow(Window& card) {
    if (!WindowOfLayout(kMonthWindowName) && card.HasPointer()) {
        LoadWindow(MonthWindowLayout(), &card);
    }
}

void CloseMonthOfCard(Window&) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->Destroy();
    }
}

}  // namespace morvane
