#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Whole small files, by UTF-8 paths.

// kUnavailable: the file is there but cannot be opened at the moment, most often because
// another program holds it (on Windows a sharing violation; on POSIX systems every error of
// opening but a missing name).
enum class FileStatus { kRead, kMissing, kUnreadable, kUnavailable, kTooLarge };

struct FileContents {
    FileStatus status = FileStatus::kMissing;
    std::string bytes;  // when read
};

// The file's bytes. A path that names nothing (or runs through a missing folder) is missing;
// a file that cannot be opened is unavailable; a file of more than `limit` bytes is too
// large; anything else that cannot be read, a folder or a device in its place, is unreadable.
FileContents ReadFileContents(const std::string& path, std::size_t limit);

// SaveTarget's replacement (runtime/files/save_target.h) of the file at a full path, taking
// the folder that holds it as it is; true when it was replaced.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// SaveTarget's Keep of the file at a full path; false where ReplaceFileContents would refuse
// the path.
bool KeepFileContents(const std::string& path);

// Makes the folder and the folders above it as needed (on POSIX systems for the user alone,
// as the XDG base directory rules ask); true when the folder exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace morvane
