#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/files/file.h"
#include "runtime/files/file_problem.h"

namespace morvane {

// The file that a save reads and then replaces, found once and held by its folder: from
// `base`, a folder taken as it is (the user's configuration home, the program's own folder),
// the names of `relative` are followed one at a time, and the folder reached stays open. The
// reading, the temporary file and the rename then all happen in that folder, whatever is
// renamed or linked along the way meanwhile, so that a save never writes bytes it did not
// read, nor anywhere but there.
//
// The folder must be the user's own: theirs, and writable by nobody else (on POSIX systems a
// group write bit is allowed for the user's private group alone). Symbolic links below
// `base` (on Windows reparse points), to a folder or as the file itself, are followed, but
// never by root, who owns the system's files and folders; a link to the file leads only to an
// existing regular file of the user's, in a folder of their own.
class SaveTarget {
  public:
    // With `makeFolders`, the folders that are missing are made, for the user alone.
    SaveTarget(const std::string& base, std::string_view relative, bool makeFolders);
    SaveTarget(SaveTarget&&) noexcept;
    SaveTarget& operator=(SaveTarget&&) noexcept;
    ~SaveTarget();

    // kNone when the file may be read and replaced; otherwise why not, and every operation
    // below is refused for that reason.
    FileProblem problem() const { return problem_; }

    // As ReadFileContents.
    FileContents Read(std::size_t limit) const;

    // Replaces the file's contents at once: the new bytes go to a new file in the folder, are
    // flushed to the disk and renamed over the old one, so that a reader or a crash sees
    // either the old file or the new one. A writer killed on the way leaves at most one
    // temporary file, which the next replacement removes. The file's permissions stay, and
    // so do its owner and group where the system allows. Nothing changes when it fails.
    FileProblem Replace(std::string_view bytes) const;

    // What a replacement with the bytes the file already holds comes to: nothing is written,
    // but stray temporary files beside it go as they would.
    FileProblem Keep() const;

  private:
    struct Place;
    std::unique_ptr<Place> place_;
    FileProblem problem_ = FileProblem::kNone;
};

// The SaveTarget of a full path, taking the folder that holds the file as it is.
SaveTarget SaveTargetOfPath(const std::string& path);

}  // namespace morvane
