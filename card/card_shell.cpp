#include "card/card_shell.h"

#include <cmath>
#include <string>

#include "product/homepage.h"
#include "product/program_icon.h"

namespace morvane {
namespace {

constexpr int kTopMargin = 15;
constexpr int kRightMargin = 15;

}  // namespace

void SetUpCard(Window& card) {
    card.SetTrayIcon(ProgramIcon(), "日历");
    PlaceCard(card);
    card.StayOnDesktop();
}

// Panels and task bars along the edges would cover the card, so the margins are counted from
// the primary monitor's work area, wherever that monitor lies on the desktop.
void PlaceCard(Window& card) {
    const Rect area = PrimaryWorkArea();
    card.SetTop(area.y + kTopMargin);
    const double left = static_cast<double>(area.x) + area.width - card.Width() - kRightMargin;
    card.SetLeft(static_cast<int>(std::trunc(left)));
}

void ShowCardMenu(Window& card, TrayEvent event) {
    if (event == TrayEvent::Click) {
        card.PopUpMenu();
    }
}

void RemoveTrayIcon(Window& card) {
    card.RemoveTrayIcon();
}

// The address on a line of its own: a message box that wraps the line would break it in two.
void ShowAbout(Window&) {
    ShowMessageBox(std::string("没啥说的，只是一个简单的Morvane！！\n") + kHomepage, "关于");
}

void ExitProgram(Window& card) {
    card.RemoveTrayIcon();
    EndProcess(0);
}

}  // namespace morvane
