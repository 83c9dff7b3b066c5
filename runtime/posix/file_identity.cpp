#include "runtime/files/file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace morvane {
namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileIdentity> IdentityOfFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return FileIdentity{true, static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino),
                            static_cast<std::uint64_t>(status.st_size),
                            Nanoseconds(status.st_mtim)};
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return FileIdentity{};
    }
    return std::nullopt;
}

bool IdentitySettled(const FileIdentity& identity) {
    constexpr std::int64_t kSettled = std::int64_t{3} * 1'000'000'000;
    struct timespec now {};
    return !identity.exists || (clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                                identity.modified < Nanoseconds(now) - kSettled);
}

}  // namespace morvane
