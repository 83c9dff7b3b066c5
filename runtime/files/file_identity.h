#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

// What tells one version of a file from another without reading it: the file itself (device
// and inode), its size and its last modification, to the nanosecond. On Windows the size and
// the last write time, to the 100 ns that its times count in: the volume and the file index
// come only with a handle, and opening one costs forty times what a look at the attributes
// does (590 against 14 us under Wine), every second.
struct FileIdentity {
    bool exists = false;  // false for a path that names nothing; then nothing else counts
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in the platform's own units since its own epoch

    bool operator==(const FileIdentity&) const = default;
};

// The identity of what the path names now, through any symbolic links; nothing when that
// cannot be told (the path cannot be looked at, a link loop, and on Windows a reparse point,
// whose attributes are the link's own rather than its target's).
std::optional<FileIdentity> IdentityOfFile(const std::string& path);

// Whether every later change of the file will show in its identity. The file system stamps a
// change with a clock that moves in ticks (a few milliseconds; whole seconds on some file
// systems, two on FAT), so a file changed within the last few seconds may change again and
// keep its time, and one dated ahead of the clock can change and keep its date. A path that
// names nothing is settled: whatever is made there exists.
bool IdentitySettled(const FileIdentity& identity);

}  // namespace morvane
