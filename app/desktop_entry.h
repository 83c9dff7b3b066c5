#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The value of an Exec key that runs `program` with no arguments. The path is quoted and
// escaped so that a launcher reads back exactly that path as the program, whatever blanks,
// quotes, dollars, backslashes or shell characters it holds, and runs nothing else. Nothing
// comes back when the path cannot be written so in a desktop entry: a control character, a
// percent sign, or bytes that are not UTF-8.
std::optional<std::string> DesktopEntryExec(std::string_view program);

// The desktop entry with the value of its Exec key replaced.
std::string WithExec(std::string_view entry, std::string_view exec);

}  // namespace morvane
