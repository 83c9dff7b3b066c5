#pragma once

namespace morvane {

enum class CardEnding {
    kNoneRunning,   // no card of this executable was running
    kEnded,         // it was, and it has ended
    kStillRunning,  // it was asked and has not ended in time
};

// Windows only: asks the card started from this very executable file (a card of another copy
// is left alone) to end as its 退出 ends it, and waits for it, so that an installer may then
// replace or remove the files.
CardEnding EndRunningCard();

}  // namespace morvane
