#pragma once

#include <string>
#include <string_view>

#include "runtime/files/file_problem.h"
#include "runtime/posix/file_descriptor.h"

namespace morvane {

// The walk of SaveTarget (runtime/files/save_target.h) on POSIX systems, one name at a time
// with openat and O_NOFOLLOW, so that what is checked is what is opened.

// Opens the folders of `relative` below the open folder `folder`, which then holds the last;
// `makeFolders` makes those that are missing, for the user alone. A symbolic link on the way
// is followed where MayFollowLinks allows.
FileProblem OpenFoldersBelow(FileDescriptor& folder, std::string_view relative, bool makeFolders);

// Whether the open folder is the user's own: theirs, and writable by no other user.
bool IsOwnFolder(const FileDescriptor& folder);

// The file `name` in the open folder `folder`, through symbolic links to it: `folder` and
// `name` become those of the file the links lead to, which must be an existing regular file
// of the user's in a folder of their own. A file that is not there is fine, unless a link
// names it.
FileProblem FollowToFile(FileDescriptor& folder, std::string& name);

}  // namespace morvane
