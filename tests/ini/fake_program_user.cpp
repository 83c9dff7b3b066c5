// Stands in for runtime/posix/program_user.cpp: a test that cannot give its files to another
// user makes the program run as another user instead. Being defined here, the library's own
// definitions are never linked in.

#include "tests/ini/fake_program_user.h"

#include <unistd.h>

#include "runtime/posix/program_user.h"

namespace morvane {
namespace {

uid_t pretendedUser = geteuid();

}  // namespace

void PretendProgramUser(uid_t user) {
    pretendedUser = user;
}

bool IsProgramUser(uid_t owner) {
    return owner == pretendedUser;
}

// The pretended user is never root, who follows no link.
bool MayFollowLinks() {
    return true;
}

}  // namespace morvane
