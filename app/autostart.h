#pragma once

#include <string>

namespace morvane {

// Whether the card starts with the user's desktop session: the user's own choice, kept where
// the desktop looks for it.
struct AutostartChange {
    bool done = false;
    std::string message;  // one line for the user: what was done, or why it could not be
};

// From now on the desktop starts the program at `executable` (a full path).
AutostartChange TurnAutostartOn(const std::string& executable);

AutostartChange TurnAutostartOff();

}  // namespace morvane
