#include "tests/support/run_as_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace morvane {
namespace {

constexpr int kCouldNotSwitch = 255;

}  // namespace

std::optional<int> RunAsUser(uid_t user, gid_t group, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        const bool switched = geteuid() == user ||
                              (setgroups(0, nullptr) == 0 && setresgid(group, group, group) == 0 &&
                               setresuid(user, user, user) == 0);
        // _exit: the child must not run the test program's exit handlers a second time.
        _exit(switched ? std::clamp(work(), 0, kCouldNotSwitch - 1) : kCouldNotSwitch);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kCouldNotSwitch) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

}  // namespace morvane
