#include <cstdlib>
#include <string>

#include "config/colour_scheme.h"
#include "runtime/run_directory.h"

namespace morvane {
namespace {

#ifndef _WIN32
// The XDG base directory rules: only an absolute $XDG_CONFIG_HOME counts; otherwise
// $HOME/.config. Without a home the file stays beside the executable, as on Windows.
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
#endif

}  // namespace

std::string ColourSchemePath() {
#ifdef _WIN32
    return RunDirectory() + "\\set.ini";
#else
    const std::string configHome = ConfigHome();
    return configHome.empty() ? RunDirectory() + "/set.ini" : configHome + "/morvane/set.ini";
#endif
}

}  // namespace morvane
