#include "app/startup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/about_contact.h"
#include "app/program_icon.h"
#include "card/card_layout.h"
#include "config/colour_scheme.h"
#include "runtime/files/single_instance.h"

namespace morvane {
namespace {

constexpr int kTopMargin = 15;
constexpr int kRightMargin = 15;

}  // namespace

int StartProgram(int& argc, char** argv) {
    // First the display: a start that cannot show a card leaves no lock, nor a folder for one.
    InitialiseRuntime(argc, argv);
    // A second start (an autostart entry and a click in the menu) would stack a second card
    // and a second icon on the first. Where no lock can be made at all, a card that might be
    // a second one is better than none.
    switch (ClaimSingleInstance("morvane", ColourSchemeFolder())) {
        case InstanceClaim::kClaimed:
            break;
        case InstanceClaim::kHeldElsewhere:
            std::fputs("morvane: a card is already running on this desktop.\n", stderr);
            return 0;
        case InstanceClaim::kNoLock:
            std::fputs(
                "morvane: no folder takes the lock that keeps to one card; starting without "
                "it.\n",
                stderr);
            break;
    }
    if (LoadWindow(CardLayout()) == nullptr) {
        FatalError("载入启动窗口失败");
    }
    RunMessageLoop();
    return 0;
}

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

void ShowAbout(Window&) {
    ShowMessageBox(std::string("没啥说的，只是一个简单的Morvane！！") + kAboutContact, "关于");
}

void ExitProgram(Window& card) {
    card.RemoveTrayIcon();
    EndProcess(0);
}

}  // namespace morvane
