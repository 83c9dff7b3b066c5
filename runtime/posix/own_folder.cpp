#include "runtime/posix/own_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "runtime/posix/program_user.h"

namespace morvane {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit on a path

std::optional<std::string> ReadLinkAt(int folder, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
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

std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        const std::size_t slash = std::min(path.find('/'), path.size());
        if (slash > 0 && path.substr(0, slash) != ".") {
            names.emplace_back(path.substr(0, slash));
        }
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return names;
}

int OpenFolderAt(int folder, const std::string& name) {
    return openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A link's target is read from the folder that holds the link, or from the root.
FileProblem StartLink(FileDescriptor& folder, const std::string& name, int& links,
                      std::string& target) {
    if (!MayFollowLinks() || ++links > kMostLinks) {
        return FileProblem::kLinkRefused;
    }
    auto read = ReadLinkAt(folder.get(), name);
    if (!read || read->empty()) {
        return FileProblem::kLinkRefused;
    }
    if (read->starts_with('/')) {
        folder.Reset(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    target = std::move(*read);
    return FileProblem::kNone;
}

FileProblem Walk(FileDescriptor& folder, std::string_view relative, bool makeFolders, int& links);

FileProblem Enter(FileDescriptor& folder, const std::string& name, bool makeFolders, int& links) {
    int fd = OpenFolderAt(folder.get(), name);
    if (fd < 0 && errno == ENOENT && makeFolders) {
        if (mkdirat(folder.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
            return FileProblem::kFolderNotWritable;
        }
        fd = OpenFolderAt(folder.get(), name);
    }
    if (fd >= 0) {
        folder.Reset(fd);
        return FileProblem::kNone;
    }
    struct stat status {};
    if (fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(status.st_mode)) {
        return FileProblem::kFolderNotWritable;
    }
    std::string target;
    if (const FileProblem problem = StartLink(folder, name, links, target);
        problem != FileProblem::kNone) {
        return problem;
    }
    return Walk(folder, target, false, links);
}

FileProblem Walk(FileDescriptor& folder, std::string_view relative, bool makeFolders, int& links) {
    for (const std::string& name : NamesOf(relative)) {
        if (!folder.valid()) {
            return FileProblem::kFolderNotWritable;
        }
        if (const FileProblem problem = Enter(folder, name, makeFolders, links);
            problem != FileProblem::kNone) {
            return problem;
        }
    }
    return folder.valid() ? FileProblem::kNone : FileProblem::kFolderNotWritable;
}

// A group that lets in no one else: the user's own primary group, named after them and
// listing no other member, as the user private groups that Debian and others make for each
// user, where the umask 002 that goes with them gives folders a group write bit.
bool IsPrivateGroup(gid_t group) {
    std::vector<char> userBuffer(16384), groupBuffer(16384);
    passwd user{};
    passwd* foundUser = nullptr;
    struct group entry {};
    struct group* foundGroup = nullptr;
    if (getpwuid_r(geteuid(), &user, userBuffer.data(), userBuffer.size(), &foundUser) != 0 ||
        foundUser == nullptr || user.pw_gid != group ||
        getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
        foundGroup == nullptr || std::strcmp(entry.gr_name, user.pw_name) != 0) {
        return false;
    }
    for (char** member = entry.gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, user.pw_name) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileProblem OpenFoldersBelow(FileDescriptor& folder, std::string_view relative, bool makeFolders) {
    int links = 0;
    return Walk(folder, relative, makeFolders, links);
}

bool IsOwnFolder(const FileDescriptor& folder) {
    struct stat status {};
    return fstat(folder.get(), &status) == 0 && S_ISDIR(status.st_mode) &&
           IsProgramUser(status.st_uid) && (status.st_mode & S_IWOTH) == 0 &&
           ((status.st_mode & S_IWGRP) == 0 || IsPrivateGroup(status.st_gid));
}

FileProblem FollowToFile(FileDescriptor& folder, std::string& name) {
    int links = 0;
    for (bool linked = false;; linked = true) {
        struct stat status {};
        if (fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            const bool missing = errno == ENOENT;
            return missing && !linked ? FileProblem::kNone : FileProblem::kLinkRefused;
        }
        if (!S_ISLNK(status.st_mode)) {
            const bool usersFile = S_ISREG(status.st_mode) && IsProgramUser(status.st_uid);
            return !linked || usersFile ? FileProblem::kNone : FileProblem::kLinkRefused;
        }
        std::string target;
        if (const FileProblem problem = StartLink(folder, name, links, target);
            problem != FileProblem::kNone) {
            return problem;
        }
        const std::size_t slash = target.find_last_of('/');
        name = target.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            return FileProblem::kLinkRefused;  // a folder
        }
        if (slash != std::string::npos && Walk(folder, std::string_view(target).substr(0, slash),
                                               false, links) != FileProblem::kNone) {
            return FileProblem::kLinkRefused;
        }
        if (!IsOwnFolder(folder)) {
            return FileProblem::kNotOwnFolder;
        }
    }
}

}  // namespace morvane
