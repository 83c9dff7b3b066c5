#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "runtime/files/file_identity.h"

namespace morvane {

// Whether a file read before needs reading again: what identified it when it was last read,
// and when that was. A file still counts as read while its path shows the same identity and
// that reading is younger than kRereadInterval, so that even an edit that keeps the file's
// size and time (touch -r after an edit of the same size, or on Windows another file of the
// same size and time put in its place) shows within that interval.
class FileVersion {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds kRereadInterval{60};

    // True unless the last reading that ReadingDone() kept still holds. Looks at the file's
    // identity now, before the caller reads it: a change while it reads shows at the next look.
    bool NeedsReading(const std::string& path, TimePoint now);
    // After the caller read the file that NeedsReading looked at: that reading holds from now
    // on, if the identity seen then will tell every later change. A reading that failed (the
    // file held by another program) is not kept, so that the next look reads it again.
    void ReadingDone();

  private:
    struct Reading {
        std::string path;
        std::optional<FileIdentity> identity;
        TimePoint at;
    };
    std::optional<Reading> looked_;
    std::optional<Reading> read_;
};

}  // namespace morvane
