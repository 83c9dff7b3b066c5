#pragma once

#include <sys/types.h>

namespace morvane {

// Whether a file of `owner` is the own file of the user the program runs as, one that a save
// may reach through a symbolic link. Root owns the system's files, so for root none is.
// Alone in its file so that a test can stand in another user where it cannot change owners.
bool BelongsToProgramUser(uid_t owner);

}  // namespace morvane
