#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Whole small files, by UTF-8 paths.

// kUnavailable: the file is there but cannot be opened at the moment, most often because
// another program holds it (on Windows a sharing violation; on POSIX systems every error of
// opening but a missing name).
enum class FileStatus { kRead, kMissing, kUnreadable, kUnavailable };

struct FileContents {
    FileStatus status = FileStatus::kMissing;
    std::string bytes;  // when read
};

// The file's bytes. A path that names nothing (or runs through a missing folder) is missing;
// a file that cannot be opened is unavailable; anything else that cannot be read, a folder or
// a device in its place, and a file of more than `limit` bytes, is unreadable.
FileContents ReadFileContents(const std::string& path, std::size_t limit);

// Replaces the file's contents at once: the new bytes go to a new file in the same folder,
// are flushed to the disk and then renamed over the old one, so that a reader or a crash sees
// either the old file or the new one. A writer killed on the way leaves at most one temporary
// file beside it, which the next replacement removes. A symbolic link (on Windows a reparse
// point) is followed and stays a link, but only to an existing regular file of the user the
// program runs as (for root, who owns the system's files, and Windows' own accounts: to
// none); the file's permissions stay, and so do its owner and group where the
// system allows. False, with nothing changed anywhere, when the folder is missing, a folder
// stands in the file's place, the file is read-only, or the path is a link to anything else
// (nothing, a folder, a file of another user).
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// What a replacement with the bytes the file already holds comes to: nothing is written, but
// stray temporary files beside it go as they would. False where ReplaceFileContents would
// refuse the path for its link.
bool KeepFileContents(const std::string& path);

// Makes the folder and the folders above it as needed; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace morvane
