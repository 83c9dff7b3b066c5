#include "runtime/posix/program_user.h"

#include <unistd.h>

namespace morvane {

uid_t ProgramUser() {
    return geteuid();
}

}  // namespace morvane
