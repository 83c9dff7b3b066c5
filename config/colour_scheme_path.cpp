#include <string>
#include <string_view>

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

std::string PathInColourSchemeFolder(std::string_view name) {
#ifdef _WIN32
    return ColourSchemeFolder() + "\\" + std::string(name);
#else
    return ColourSchemeFolder() + "/" + std::string(name);
#endif
}

std::string ColourSchemePath() {
    return PathInColourSchemeFolder("set.ini");
}

}  // namespace morvane
