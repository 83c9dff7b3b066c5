#include "app/startup.h"

#include <cstdio>

#include "card/card_layout.h"
#include "config/colour_scheme.h"
#include "runtime/files/single_instance.h"

namespace morvane {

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

}  // namespace morvane
