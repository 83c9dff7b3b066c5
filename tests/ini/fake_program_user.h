#pragma once

#include <sys/types.h>

namespace morvane {

// In a test program linked with fake_program_user.cpp, the file layer takes the program to
// run as `user`, whoever that is (root too, who otherwise owns no file a link may lead to).
// At first it is the user the test runs as.
void PretendProgramUser(uid_t user);

}  // namespace morvane
