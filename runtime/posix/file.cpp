#include "runtime/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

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

// The file a path finally names, through any symbolic links; it need not exist yet.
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

// A new file beside `target`, readable and writable as the umask allows, under a name that
// no other writer, in this process or another, is using. Gives its descriptor, or -1.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = DirectoryOf(target) + "/." +
                             target.substr(target.find_last_of('/') + 1) + "." +
                             std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + std::to_string(counter++) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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
        return {missing ? FileStatus::kMissing : FileStatus::kUnreadable, {}};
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
    const auto target = FollowLinks(path);
    if (!target) {
        return false;
    }
    struct stat status {};
    const bool exists = stat(target->c_str(), &status) == 0;
    if (exists ? !MayReplace(*target, status) : errno != ENOENT) {
        return false;
    }
    std::string temporary;
    FileDescriptor fd(CreateTemporaryBeside(*target, temporary));
    if (!fd.valid()) {
        return false;
    }
    const bool written = (!exists || fchmod(fd.get(), status.st_mode & 07777) == 0) &&
                         WriteAll(fd.get(), bytes) && fsync(fd.get()) == 0 && fd.Close() &&
                         std::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    FlushDirectory(DirectoryOf(*target));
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
