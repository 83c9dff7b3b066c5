#include "runtime/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "runtime/file.h"

namespace morvane {
namespace {

// Only an absolute $XDG_RUNTIME_DIR counts. It belongs to the user alone and is emptied when
// they log out.
std::string LockFolder(const std::string& fallbackFolder) {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && runtimeDir[0] == '/') {
        return runtimeDir;
    }
    CreateDirectories(fallbackFolder);
    return fallbackFolder;
}

// A user's sessions share $XDG_RUNTIME_DIR; what tells them apart is their display.
std::string LockFileName(std::string_view name) {
    std::string fileName(name);
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
        fileName += '-';
        fileName += display;
        std::ranges::replace(fileName, '/', '_');
    }
    return fileName + ".lock";
}

}  // namespace

bool ClaimSingleInstance(std::string_view name, const std::string& fallbackFolder) {
    const std::string path = LockFolder(fallbackFolder) + "/" + LockFileName(name);
    // The descriptor stays open for the life of the process: the lock lasts as long, and the
    // system drops it when the process ends. Not inherited by any program started from here.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return true;
    }
    // An flock belongs to this open file, so that a second claim in the same process is refused
    // as well, as another process's would be.
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            const bool heldElsewhere = errno == EWOULDBLOCK;
            close(file);
            return !heldElsewhere;
        }
    }
    return true;
}

}  // namespace morvane
