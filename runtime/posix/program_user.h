#pragma once

#include <sys/types.h>

namespace morvane {

// The user whose files the program may write through a symbolic link: the one it runs as.
// Alone in its file so that a test can stand in another user where it cannot change owners.
uid_t ProgramUser();

}  // namespace morvane
