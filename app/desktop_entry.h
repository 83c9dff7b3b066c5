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

// The desktop entry made to start `program`: Exec runs that path, and TryExec names it, so that
// a desktop passes the entry over once the program is gone. Nothing when the path cannot be
// written in an Exec key (see DesktopEntryExec).
std::optional<std::string> EntryStarting(std::string_view entry, std::string_view program);

}  // namespace morvane
