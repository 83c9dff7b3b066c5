#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

namespace morvane {

// The unprivileged account that tests run as when they run as root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Runs `work` in a child process as `user` (with `group` as its only group) and gives back
// what it returned, cut to 0 to 254; nothing when the child could not become that user (only root
// can become another) or did not end by itself. Whoever the user, the child keeps this
// process's environment and working folder.
std::optional<int> RunAsUser(uid_t user, gid_t group, const std::function<int()>& work);

}  // namespace morvane
