#include <string>
#include <string_view>

#include "config/colour_scheme.h"
#include "runtime/files/run_directory.h"
#ifndef _WIN32
#include "runtime/files/config_home.h"
#endif

namespace morvane {
namespace {

constexpr std::string_view kColourSchemeFileName = "set.ini";

struct FolderBelow {
    std::string base;   // taken as it is
    std::string below;  // the program's own folder in it, or nothing
};

FolderBelow ColourSchemeFolderBelow() {
#ifdef _WIN32
    return {RunDirectory(), ""};
#else
    // Without a home the file stays beside the executable, as on Windows.
    const std::string configHome = ConfigHome();
    return configHome.empty() ? FolderBelow{RunDirectory(), ""}
                              : FolderBelow{configHome, "morvane"};
#endif
}

}  // namespace

std::string ColourSchemeFolder() {
    const FolderBelow folder = ColourSchemeFolderBelow();
    return folder.below.empty() ? folder.base : folder.base + "/" + folder.below;
}

std::string PathInColourSchemeFolder(std::string_view name) {
#ifdef _WIN32
    return ColourSchemeFolder() + "\\" + std::string(name);
#else
    return ColourSchemeFolder() + "/" + std::string(name);
#endif
}

std::string ColourSchemePath() {
    return PathInColourSchemeFolder(kColourSchemeFileName);
}

SaveTarget ColourSchemeSaveTarget() {
    const FolderBelow folder = ColourSchemeFolderBelow();
    const std::string file(kColourSchemeFileName);
    return SaveTarget(folder.base, folder.below.empty() ? file : folder.below + "/" + file, true);
}

}  // namespace morvane
