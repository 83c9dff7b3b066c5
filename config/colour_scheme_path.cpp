#include <string>

#include "config/colour_scheme.h"
#include "runtime/run_directory.h"
#ifndef _WIN32
#include "runtime/config_home.h"
#endif

namespace morvane {

std::string ColourSchemePath() {
#ifdef _WIN32
    return RunDirectory() + "\\set.ini";
#else
    // Without a home the file stays beside the executable, as on Windows.
    const std::string configHome = ConfigHome();
    return configHome.empty() ? RunDirectory() + "/set.ini" : configHome + "/morvane/set.ini";
#endif
}

}  // namespace morvane
