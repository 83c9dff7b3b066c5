#include <string>

#include "config/colour_scheme.h"
#include "runtime/files/run_directory.h"
#ifndef _WIN32
#include "runtime/files/config_home.h"
#endif

namespace morvane {

std::string ColourSchemeFolder() {
#ifdef _WIN32
    return RunDirectory();
#else
    // Without a home the file stays beside the executable, as on Windows.
    const std::string configHome = ConfigHome();
    return configHome.empty() ? RunDirectory() : configHome + "/morvane";
#endif
}

std::string ColourSchemePath() {
#ifdef _WIN32
    return ColourSchemeFolder() + "\\set.ini";
#else
    return ColourSchemeFolder() + "/set.ini";
#endif
}

}  // namespace morvane
