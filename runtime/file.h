#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Whole small files, by UTF-8 paths.

enum class FileStatus { kRead, kMissing, kUnreadable };

struct FileContents {
    FileStatus status = FileStatus::kMissing;
    std::string bytes;  // when read
};

// The file's bytes. A path that names nothing (or runs through a missing folder) is missing;
// anything else that cannot be read, a folder or a device in its place, and a file of more
// than `limit` bytes, is unreadable.
FileContents ReadFileContents(const std::string& path, std::size_t limit);

// Replaces the file's contents at once: the new bytes go to a new file in the same folder,
// are flushed to the disk and then renamed over the old one, so that a reader or a crash sees
// either the old file or the new one. A writer killed on the way leaves at most one temporary
// file beside it, which the next replacement removes. A symbolic link is followed and stays a
// link; the file's permissions stay, and so do its owner and group where the system allows.
// False, with nothing changed, when the folder is missing, a folder stands in the file's
// place, or the file is read-only.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// Makes the folder and the folders above it as needed; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace morvane
