#pragma once

#include <sys/types.h>

// Who the program runs as, for the rules of a save; alone in their file so that a test can
// stand in another user where it cannot change owners.

namespace morvane {

// Whether `owner` is the user the program runs as, whose own files and folders a save may
// write.
bool IsProgramUser(uid_t owner);

// Whether a save may follow symbolic links: not for root, who owns the system's files and
// folders, so that every one of them would count as root's own.
bool MayFollowLinks();

}  // namespace morvane
