#include "runtime/files/config_home.h"

#include <cstdlib>

namespace morvane {

// A relative value would name a different folder in every working directory, so the rules
// ignore it.
std::string ConfigHome() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        return configHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config";
    }
    return {};
}

}  // namespace morvane
