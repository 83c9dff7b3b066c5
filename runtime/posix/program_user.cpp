/*
 * Compares the file's owner with the effective user id, not the real one.
 */
#include "runtime/posix/program_user.h"

#include <unistd.h>

namespace morvane {

bool BelongsToProgramUser(uid_t owner) {
    return owner == geteuid() && owner != 0;
}

}  // namespace morvane
