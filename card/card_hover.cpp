#include "card/card_hover.h"

#include "month/month_window.h"

namespace morvane {

void HoverCard(Window& card) {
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

void OpenMonthWindow(Window& card) {
    if (!WindowOfLayout(kMonthWindowName)) {
        LoadWindow(MonthWindowLayout(), &card);
    }
}

void CloseMonthOfCard(Window&) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->Destroy();
    }
}

}  // namespace morvane
