#include "runtime/files/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "runtime/files/temporary_file_name.h"
#include "runtime/posix/program_user.h"

namespace morvane {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

  private:
    int fd_;
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReadLink(const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The file a path finally names, through any symbolic links; it may not exist.
std::optional<std::string> FollowLinks(std::string path) {
    constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        const auto target = ReadLink(path);
        if (!target) {
            return std::nullopt;
        }
        path = target->starts_with('/') ? *target : DirectoryOf(path) + "/" + *target;
    }
    return std::nullopt;
}

// Where a replacement of `path` writes: the path itself or, through symbolic links, the file
// they lead to, but only an existing regular file of the program's user. Otherwise a link in
// the user's folder would lead a save (root's above all) into a file of the system or of
// another user, or make a file wherever a dangling link points.
std::optional<std::string> ReplacementTarget(const std::string& path) {
    const auto target = FollowLinks(path);
    // Only a link leads anywhere but to the path itself.
    if (!target || *target == path) {
        return target;
    }
    struct stat status {};
    if (lstat(target->c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !BelongsToProgramUser(status.st_uid)) {
        return std::nullopt;
    }
    return target;
}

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

std::string FileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A writer keeps its temporary file locked from its making until its rename, and the lock
// goes with the writer's process; so a temporary file that can be locked was left by a writer
// that was killed, and nobody will rename it. Where the file system has no locks, nothing is
// taken for stray.
bool LockTemporary(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// An unnamed file in the folder, or -1 where the system or the file system has none.
int OpenUnnamed(const std::string& directory) {
#ifdef O_TMPFILE
    return open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    return -1;
#endif
}

// Removes what killed writers left beside the file: at most one stray file lasts until the
// next replacement. A file is removed only while it is locked here and still has its name.
void RemoveStrayTemporaries(const std::string& directory, const std::string& fileName) {
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr) {
        return;
    }
    const int folderFd = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryFileName(entry->d_name, fileName)) {
            continue;
        }
        FileDescriptor fd(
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
    return DirectoryOf(target) + "/" +
           TemporaryFileName(FileNameOf(target), static_cast<unsigned long>(getpid()), counter++);
}

// The new contents of `target`, written to a temporary file in its folder and locked there.
// Where the file system has unnamed files, the temporary file gets its name only once it is
// complete and flushed, just before the rename, so that a writer killed earlier leaves
// nothing behind; elsewhere, or when `unnamed` is false, it is named from the start.
class TemporaryFile {
  public:
    TemporaryFile(const std::string& target, bool unnamed)
        : fd_(unnamed ? OpenUnnamed(DirectoryOf(target)) : -1), unnamed_(fd_.valid()) {
        for (int attempt = 0; !fd_.valid() && attempt < 100; ++attempt) {
            name_ = NewTemporaryName(target);
            fd_.Reset(open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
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
        if ((unnamed_ && !GiveName()) || std::rename(name_.c_str(), target.c_str()) != 0) {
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
        if (linkat(fd_.get(), "", AT_FDCWD, name_.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        const std::string byProc = "/proc/self/fd/" + std::to_string(fd_.get());
        if (linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        name_.clear();
        namingFailed_ = true;
        return false;
    }

    void Remove() {
        if (!unnamed_ && !name_.empty()) {
            unlink(name_.c_str());
        }
        fd_.Close();
    }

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
bool MayReplace(const std::string& target, const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & 0222) != 0 &&
           access(target.c_str(), W_OK) == 0;
}

// Makes the rename itself durable; the new file is in place whether or not this succeeds.
void FlushDirectory(const std::string& directory) {
    FileDescriptor fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        fsync(fd.get());
    }
}

}  // namespace

FileContents ReadFileContents(const std::string& path, std::size_t limit) {
    // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileStatus::kMissing : FileStatus::kUnavailable, {}};
    }
    struct stat status {};
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > limit) {
        return {FileStatus::kUnreadable, {}};
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= limit) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got == 0) {
            return {FileStatus::kRead, std::move(bytes)};
        }
        if (got < 0 && errno != EINTR) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    return {FileStatus::kUnreadable, {}};
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const auto target = ReplacementTarget(path);
    if (!target) {
        return false;
    }
    struct stat status {};
    const bool exists = stat(target->c_str(), &status) == 0;
    if (exists ? !MayReplace(*target, status) : errno != ENOENT) {
        return false;
    }
    RemoveStrayTemporaries(DirectoryOf(*target), FileNameOf(*target));
    for (const bool unnamed : {true, false}) {
        TemporaryFile temporary(*target, unnamed);
        if (WriteAndRename(temporary, *target, bytes, exists ? &status : nullptr)) {
            FlushDirectory(DirectoryOf(*target));
            return true;
        }
        if (!temporary.namingFailed()) {
            break;
        }
    }
    return false;
}

bool KeepFileContents(const std::string& path) {
    const auto target = ReplacementTarget(path);
    if (!target) {
        return false;
    }
    RemoveStrayTemporaries(DirectoryOf(*target), FileNameOf(*target));
    return true;
}

bool CreateDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0777);
    }
    mkdir(path.c_str(), 0777);
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace morvane
