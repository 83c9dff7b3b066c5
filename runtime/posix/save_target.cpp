#include "runtime/files/save_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "runtime/files/temporary_file_name.h"
#include "runtime/posix/file_descriptor.h"
#include "runtime/posix/own_folder.h"

namespace morvane {

struct SaveTarget::Place {
    FileDescriptor folder;
    std::string name;  // of the file in it
};

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
    }
    return true;
}

// A writer keeps its temporary file locked from its making until its rename, and the lock
// goes with the writer's process; so a temporary file that can be locked was left by a writer
// that was killed, and nobody will rename it. Where the file system has no locks, nothing is
// taken for stray.
bool LockTemporary(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// An unnamed file in the folder, or -1 where the system or the file system has none.
int OpenUnnamed(int folder) {
#ifdef O_TMPFILE
    return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    return -1;
#endif
}

// Removes what killed writers left beside the file: at most one stray file lasts until the
// next replacement. A file is removed only while it is locked here and still has its name.
void RemoveStrayTemporaries(int folderFd, const std::string& fileName) {
    DIR* folder = fdopendir(dup(folderFd));
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryFileName(entry->d_name, fileName)) {
            continue;
        }
        const FileDescriptor fd(
            openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (fd.valid() && fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            LockTemporary(fd.get()) &&
            fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            unlinkat(folderFd, entry->d_name, 0);
        }
    }
    closedir(folder);
}

// A fresh name for a temporary file of `target`, one that no other writer, in this process or
// another, is using.
std::string NewTemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return TemporaryFileName(target, static_cast<unsigned long>(getpid()), counter++);
}

// The new contents of `target`, written to a temporary file in its folder and locked there.
// Where the file system has unnamed files, the temporary file gets its name only once it is
// complete and flushed, just before the rename, so that a writer killed earlier leaves
// nothing behind; elsewhere, or when `unnamed` is false, it is named from the start.
class TemporaryFile {
  public:
    TemporaryFile(int folder, const std::string& target, bool unnamed)
        : folder_(folder), fd_(unnamed ? OpenUnnamed(folder) : -1), unnamed_(fd_.valid()) {
        for (int attempt = 0; !fd_.valid() && attempt < 100; ++attempt) {
            name_ = NewTemporaryName(target);
            fd_.Reset(openat(folder_, name_.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!fd_.valid() && errno != EEXIST) {
                name_.clear();
                break;
            }
        }
        if (unnamed_) {
            name_ = NewTemporaryName(target);
        }
        if (fd_.valid()) {
            LockTemporary(fd_.get());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Remove(); }

    int fd() const { return fd_.get(); }
    bool valid() const { return fd_.valid(); }
    // An unnamed file that could not be given a name: a named one will do.
    bool namingFailed() const { return namingFailed_; }

    // Renames the complete file over `target`; the lock goes once the rename is done.
    bool RenameOver(const std::string& target) {
        if ((unnamed_ && !GiveName()) ||
            renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0) {
            return false;
        }
        name_.clear();
        fd_.Close();
        return true;
    }

  private:
    // Linking an open file by its descriptor needs a capability that /proc's link to it does
    // not.
    bool GiveName() {
        unnamed_ = false;
        if (linkat(fd_.get(), "", folder_, name_.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        const std::string byProc = "/proc/self/fd/" + std::to_string(fd_.get());
        if (linkat(AT_FDCWD, byProc.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        name_.clear();
        namingFailed_ = true;
        return false;
    }

    void Remove() {
        if (!unnamed_ && !name_.empty()) {
            unlinkat(folder_, name_.c_str(), 0);
        }
        fd_.Close();
    }

    int folder_;
    FileDescriptor fd_;
    bool unnamed_;
    std::string name_;  // its name, or the one it gets when unnamed; empty once none is left
    bool namingFailed_ = false;
};

// As root, the new file would be root's: it takes the old file's owner and group back. Any
// other user may still give it the old file's group, when they belong to that group.
bool KeepOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid) {
        return true;
    }
    return fchown(fd, old.st_uid, old.st_gid) == 0 ||
           fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

bool WriteAndRename(TemporaryFile& temporary, const std::string& target, std::string_view bytes,
                    const struct stat* old) {
    if (!temporary.valid()) {
        return false;
    }
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
    if (old != nullptr) {
        KeepOwner(temporary.fd(), *old);
    }
    return (old == nullptr || fchmod(temporary.fd(), old->st_mode & 07777) == 0) &&
           WriteAll(temporary.fd(), bytes) && fsync(temporary.fd()) == 0 &&
           temporary.RenameOver(target);
}

// Even root may not replace a file without write permission: rename would not ask.
FileProblem WhyNotReplaceable(int folder, const std::string& name, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return FileProblem::kUnreadable;
    }
    const bool writable =
        (status.st_mode & 0222) != 0 && faccessat(folder, name.c_str(), W_OK, 0) == 0;
    return writable ? FileProblem::kNone : FileProblem::kReadOnly;
}

}  // namespace

SaveTarget::SaveTarget(const std::string& base, std::string_view relative, bool makeFolders)
    : place_(std::make_unique<Place>()) {
    const auto openBase = [&] { return open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
    place_->folder.Reset(openBase());
    if (!place_->folder.valid() && errno == ENOENT && makeFolders && CreateDirectories(base)) {
        place_->folder.Reset(openBase());
    }
    const std::size_t slash = relative.find_last_of('/');
    place_->name = std::string(relative.substr(slash + 1));
    if (!place_->folder.valid()) {
        problem_ = FileProblem::kFolderNotWritable;
    } else if (slash != std::string_view::npos) {
        problem_ = OpenFoldersBelow(place_->folder, relative.substr(0, slash), makeFolders);
    }
    if (problem_ == FileProblem::kNone && !IsOwnFolder(place_->folder)) {
        problem_ = FileProblem::kNotOwnFolder;
    }
    if (problem_ == FileProblem::kNone) {
        problem_ = FollowToFile(place_->folder, place_->name);
    }
}

SaveTarget::SaveTarget(SaveTarget&&) noexcept = default;
SaveTarget& SaveTarget::operator=(SaveTarget&&) noexcept = default;
SaveTarget::~SaveTarget() = default;

FileContents SaveTarget::Read(std::size_t limit) const {
    if (problem_ != FileProblem::kNone) {
        return {FileStatus::kUnavailable, {}};
    }
    // Without following a link: one made since the file was found is another writer's doing.
    const FileDescriptor fd(openat(place_->folder.get(), place_->name.c_str(),
                                   O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    return ReadOpenedFile(fd, limit);
}

FileProblem SaveTarget::Replace(std::string_view bytes) const {
    if (problem_ != FileProblem::kNone) {
        return problem_;
    }
    const int folder = place_->folder.get();
    const std::string& name = place_->name;
    struct stat status {};
    const bool exists = fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        return FileProblem::kUnreadable;
    }
    if (exists) {
        if (const FileProblem problem = WhyNotReplaceable(folder, name, status);
            problem != FileProblem::kNone) {
            return problem;
        }
    }
    RemoveStrayTemporaries(folder, name);
    for (const bool unnamed : {true, false}) {
        TemporaryFile temporary(folder, name, unnamed);
        if (WriteAndRename(temporary, name, bytes, exists ? &status : nullptr)) {
            // Makes the rename itself durable; the new file is in place whether or not this
            // succeeds.
            fsync(folder);
            return FileProblem::kNone;
        }
        if (!temporary.namingFailed()) {
            break;
        }
    }
    return FileProblem::kFolderNotWritable;
}

FileProblem SaveTarget::Keep() const {
    if (problem_ == FileProblem::kNone) {
        RemoveStrayTemporaries(place_->folder.get(), place_->name);
    }
    return problem_;
}

SaveTarget SaveTargetOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return SaveTarget(folder, path.substr(slash + 1), false);
}

}  // namespace morvane
