#pragma once

#include <string>
#include <string_view>

namespace morvane {

enum class InstanceClaim {
    kClaimed,        // no other living process holds the place; this one holds it now
    kHeldElsewhere,  // another living process holds it
    kNoLock,         // no lock could be made anywhere, so nobody can tell
};

// Claims the one place of `name` in the user's session. A claim lasts until its process ends,
// however it ends, so that a crashed instance never blocks the next start. On Windows the
// claim is a mutex in the session's namespace. Elsewhere it is a lock on a file, one for each
// X display, in the first of these folders where the lock can be taken: $XDG_RUNTIME_DIR,
// `configFolder` (made for it, as the lock then has to live there), and the temporary folder
// ($TMPDIR, else /tmp), where the file's name also names the user.
InstanceClaim ClaimSingleInstance(std::string_view name, const std::string& configFolder);

}  // namespace morvane
