#pragma once

#include <string>
#include <string_view>

namespace morvane {

// A file is replaced by writing a temporary file beside it and renaming that over it. These
// are the temporary files' names: hidden where a leading dot hides, and told apart by the
// writer's process and a count of its own, so that no two writers ever share one.
std::string TemporaryFileName(std::string_view fileName, unsigned long process, unsigned count);

// Whether `name` is one that TemporaryFileName gives for `fileName`, for any writer and count.
bool IsTemporaryFileName(std::string_view name, std::string_view fileName);

}  // namespace morvane
