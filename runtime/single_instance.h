#pragma once

#include <string>
#include <string_view>

namespace morvane {

// Claims the one place of `name` in the user's session: true when no other living process
// holds it, and this one then holds it until it ends, however it ends, so that a crashed
// instance never blocks the next start. On Windows the claim is a mutex in the session's
// namespace; elsewhere a lock on a file in $XDG_RUNTIME_DIR, or in `fallbackFolder` (made as
// needed) where that is not set, one for each X display. When the claim cannot be made at all
// (no folder for the file), it is granted: two instances are better than none.
bool ClaimSingleInstance(std::string_view name, const std::string& fallbackFolder);

}  // namespace morvane
