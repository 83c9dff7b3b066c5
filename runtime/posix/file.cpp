#include "runtime/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/posix/file_descriptor.h"

namespace morvane {

FileContents ReadOpenedFile(const FileDescriptor& fd, std::size_t limit) {
    if (!fd.valid()) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileStatus::kMissing : FileStatus::kUnavailable, {}};
    }
    struct stat status {};
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {FileStatus::kUnreadable, {}};
    }
    if (static_cast<std::size_t>(status.st_size) > limit) {
        return {FileStatus::kTooLarge, {}};
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= limit) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got == 0) {
            return {FileStatus::kRead, std::move(bytes)};
        }
        if (got < 0 && errno != EINTR) {
            return {FileStatus::kUnreadable, {}};
        }
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    return {FileStatus::kTooLarge, {}};
}

FileContents ReadFileContents(const std::string& path, std::size_t limit) {
    // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return ReadOpenedFile(fd, limit);
}

bool CreateDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
    }
    mkdir(path.c_str(), 0700);
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace morvane
