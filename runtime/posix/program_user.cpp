#include "runtime/posix/program_user.h"

#include <unistd.h>

namespace morvane {

bool IsProgramUser(uid_t owner) {
    return owner == geteuid();
}

bool MayFollowLinks() {
    return geteuid() != 0;
}

}  // namespace morvane
