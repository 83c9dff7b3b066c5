#pragma once

#include <sys/types.h>

namespace morvane {

// The user that the file layer takes the program to run as, in a test program linked with
// fake_program_user.cpp: the real one until a test says otherwise.
void PretendProgramUser(uid_t user);

}  // namespace morvane
