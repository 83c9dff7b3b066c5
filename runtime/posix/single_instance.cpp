#include "runtime/files/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/files/file.h"

namespace morvane {
namespace {

// Only an absolute path counts: a relative one would name another folder in every working
// directory.
std::optional<std::string> AbsoluteFolderOf(const char* variable) {
    const char* folder = std::getenv(variable);
    if (folder != nullptr && folder[0] == '/') {
        return folder;
    }
    return std::nullopt;
}

// A user's sessions share their folders; what tells them apart is their display.
std::string LockFileName(std::string_view name) {
    std::string fileName(name);
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
        fileName += '-';
        fileName += display;
        std::ranges::replace(fileName, '/', '_');
    }
    return fileName + ".lock";
}

// The claim of the lock file at `path`, or nothing where no lock can be taken there. The
// descriptor of a claim stays open for the life of the process: the lock lasts as long, and
// the system drops it when the process ends. Not inherited by any program started from here.
std::optional<InstanceClaim> ClaimLockFile(const std::string& path) {
    // The temporary folder is everybody's: a link or a file that someone else put in the
    // lock's place is no lock of this user's.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        close(file);
        return std::nullopt;
    }
    // An flock belongs to this open file, so that a second claim in the same process is refused
    // as well, as another process's would be.
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            const bool heldElsewhere = errno == EWOULDBLOCK;
            close(file);
            return heldElsewhere ? std::optional(InstanceClaim::kHeldElsewhere) : std::nullopt;
        }
    }
    return InstanceClaim::kClaimed;
}

}  // namespace

// Every start goes down the same list and stops at the same place, so that two starts in one
// session meet at one lock.
InstanceClaim ClaimSingleInstance(std::string_view name, const std::string& configFolder) {
    const std::string fileName = LockFileName(name);
    if (const auto runtimeFolder = AbsoluteFolderOf("XDG_RUNTIME_DIR")) {
        if (const auto claim = ClaimLockFile(*runtimeFolder + "/" + fileName)) {
            return *claim;
        }
    }
    if (CreateDirectories(configFolder)) {
        if (const auto claim = ClaimLockFile(configFolder + "/" + fileName)) {
            return *claim;
        }
    }
    const std::string temporaryFolder = AbsoluteFolderOf("TMPDIR").value_or("/tmp");
    const std::string userFileName =
        LockFileName(std::string(name) + "-" + std::to_string(geteuid()));
    return ClaimLockFile(temporaryFolder + "/" + userFileName).value_or(InstanceClaim::kNoLock);
}

}  // namespace morvane
