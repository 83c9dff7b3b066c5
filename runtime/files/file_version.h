#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "runtime/files/file.h"

namespace morvane {

// Whether a file read before need not be read again: what identified it at that reading, and
// when that was. It counts as unchanged while its path shows the same identity and the
// reading is younger than kRereadInterval, so that even an edit that keeps the file's size
// and time (touch -r, or a clock set back) shows within that interval.
class FileVersion {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds kRereadInterval{60};

    // After a reading of `path` at `readAt`; a reading that could not identify the file
    // leaves nothing known, so that the next look reads it again.
    void Remember(const std::string& path, const FileContents& file, TimePoint readAt);
    bool Unchanged(const std::string& path, TimePoint now) const;

  private:
    struct Reading {
        std::string path;
        FileIdentity identity;
        TimePoint at;
    };
    std::optional<Reading> last_;
};

}  // namespace morvane
