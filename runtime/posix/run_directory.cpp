/*
 * Finds the folder of the running executable by cutting the target of Linux's /proc/self/exe link
 * at its last slash; without a path it is ".".
 */
#include "runtime/files/run_directory.h"

#include <unistd.h>

#include <string>

namespace morvane {

std::string ExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long target without an error, so a completely filled buffer counts as a
    // failure too.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string RunDirectory() {
    const std::string path = ExecutablePath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace morvane
