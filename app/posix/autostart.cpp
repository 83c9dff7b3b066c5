#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "app/autostart.h"
#include "app/desktop_entry.h"
#include "app/menu_entry.h"
#include "runtime/console/quoted_argument.h"
#include "runtime/files/config_home.h"
#include "runtime/files/file.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

constexpr const char* kNoFolder =
    "cannot tell where the autostart folder is: neither XDG_CONFIG_HOME nor HOME is an "
    "absolute path";

std::string AutostartFolder() {
    const std::string configHome = ConfigHome();
    return configHome.empty() ? std::string() : configHome + "/autostart";
}

AutostartChange Failed(const std::string& why) {
    return {false, why};
}

}  // namespace

// Starting with the desktop on Linux: an entry in the user's autostart folder, which every
// desktop that follows the XDG autostart rules reads at login.
AutostartChange TurnAutostartOn(const std::string& executable) {
    const std::string folder = AutostartFolder();
    if (folder.empty()) {
        return Failed(kNoFolder);
    }
    // The menu entry, started from wherever this program is, so that the desktop's autostart
    // settings show it with the same name, comment and icon.
    const std::span<const unsigned char> menuEntry = MenuEntry();
    const std::optional<std::string> entry =
        EntryStarting(std::string(menuEntry.begin(), menuEntry.end()), executable);
    if (!entry) {
        return Failed(
            "a desktop entry cannot start a program whose path holds a control "
            "character, a % or bytes that are not UTF-8: " +
            QuotedArgument(executable));
    }
    const std::string path = folder + "/morvane.desktop";
    if (!CreateDirectories(folder) || !ReplaceFileContents(path, *entry)) {
        return Failed("could not write " + EscapedForMessage(path));
    }
    return {true, "Morvane will start with the desktop: wrote " + EscapedForMessage(path)};
}

AutostartChange TurnAutostartOff() {
    const std::string folder = AutostartFolder();
    if (folder.empty()) {
        return Failed(kNoFolder);
    }
    const std::string path = folder + "/morvane.desktop";
    const std::string shown = EscapedForMessage(path);
    if (unlink(path.c_str()) == 0) {
        return {true, "Morvane will no longer start with the desktop: removed " + shown};
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return {true, "Morvane was not starting with the desktop: there is no " + shown};
    }
    return Failed("could not remove " + shown + ": " + std::strerror(errno));
}

}  // namespace morvane
