#pragma once

#include <string>

namespace morvane {

// The user's configuration folder by the XDG base directory rules (POSIX systems only): an
// absolute $XDG_CONFIG_HOME, else $HOME/.config; empty when neither is an absolute path.
std::string ConfigHome();

}  // namespace morvane
